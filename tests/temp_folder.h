/* temp_folder.h: a fresh folder for one test, removed with everything in it
 * when the test ends, and helpers to put files into it. Every test that
 * needs a folder of its own makes it here. */
#ifndef TESTS_TEMP_FOLDER_H
#define TESTS_TEMP_FOLDER_H

#include <filesystem>
#include <string>
#include <string_view>

class TempFolder {
public:
    /* Makes NAME-XXXXXX in the system's temporary folder, the X six letters
     * or digits no other folder there has: a name of one length every time,
     * so that what a test shows of it does not vary. */
    explicit TempFolder(std::string_view name = "launcher-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    /* The folder's path as text. */
    std::string Text() const { return path_.string(); }
    /* Writes bytes into the file name inside the folder; returns its path. */
    std::string Write(const std::string& name, const std::string& bytes) const;
    /* Copies the file from into the folder as name; returns its path. */
    std::string Copy(const std::string& from, const std::string& name) const;

private:
    std::filesystem::path path_;
};

/* The first count bytes of the file at path (all of them by default); empty
 * when it cannot be read. */
std::string ReadBytes(const std::string& path, size_t count = std::string::npos);

/* Makes the current folder folder for as long as it lives. */
class CurrentFolder {
public:
    explicit CurrentFolder(const std::filesystem::path& folder);
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path previous_;
};

#endif
