/* hostile_scene.h: the files and command texts of the hostile runs.
 *
 * A Scene is a fresh folder under the system's temporary folder that holds
 * the files a run names, made at any depth and path length (past what a single
 * path may name, by walking folder by folder), and removed with everything in
 * it, the current folder restored, when the Scene ends. */
#ifndef TESTS_HOSTILE_SCENE_H
#define TESTS_HOSTILE_SCENE_H

#include "temp_folder.h"

#include <stddef.h>

#include <string>
#include <vector>

/* What a run may map into the process while it lasts. */
enum class Loading {
    Nothing,   /* not one object: the name never reaches the loader, or the loader refuses it unread */
    Something, /* a module is mapped (and must be gone again afterwards) */
    Any,       /* the loader may map the file before refusing it */
};

/* One hostile run and what it must do. */
struct HostileRun {
    std::string text;                   /* the command text after "run" */
    std::string panelName;              /* when not empty, also offered from the panel */
    bool runs;                          /* the recording applet's FarMain must be called */
    std::vector<std::string> arguments; /* when it runs: what it must receive, entry 0 first */
    Loading loading;
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Folder() const { return folder_; }
    /* Writes bytes into the file name of the folder; returns its path. */
    std::string MakeFile(const std::string& name, const std::string& bytes) const;
    /* Makes the folder name in the folder; returns its path. */
    std::string MakeFolder(const std::string& name) const;
    /* Makes a named pipe, and a socket that nothing listens on, called name
     * in the folder; each returns its path. */
    std::string MakeFifo(const std::string& name) const;
    std::string MakeSocket(const std::string& name) const;
    /* A new path of exactly length characters inside the folder (length of at
     * least the folder's and 4 more); nothing is made yet. */
    std::string PathOfLength(size_t length);
    /* Puts a copy of the recording applet at path, making its folders. */
    void CopyModule(const std::string& path) const;
    /* Makes the folder of path the current folder until the Scene ends. */
    void EnterFolderOf(const std::string& path);

private:
    TempFolder temp_;
    std::string folder_;
    std::string previousFolder_;
    int paths_ = 0;
};

/* size bytes of a fixed pseudo-random sequence chosen by seed. */
std::string RandomBytes(size_t size, unsigned seed);

/* A command text of exactly totalBytes bytes that runs module with count
 * arguments in all (the module's own name included): plain, quoted, empty
 * quoted, and with quotes and high bytes inside. */
HostileRun HugeCommand(const std::string& module, size_t totalBytes, size_t count);

/* A command text that runs module with two arguments holding every byte from
 * 1 to 255 between them: one plain (all but the space), one quoted (all but
 * the quote). */
HostileRun EveryByteCommand(const std::string& module);

#endif
