/* hostile_scene.cpp: making and removing the hostile runs' files, folder by
 * folder through directory descriptors so that no single call needs a path
 * longer than the system allows; and building their command texts. */
#include "hostile_scene.h"

#include "module_paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace {

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

/* Opens each folder of the relative path below base (making the missing ones
 * when make is set) and returns a descriptor of the last; -1 on failure. */
int OpenFolders(int base, const std::string& relative, bool make)
{
    // The base is duplicated so the caller's descriptor stays open. Each step closes the old
    // folder once the next is open, so at most two descriptors are open at a time.
    int folder = dup(base);
    size_t at = 0;
    while (folder >= 0 && at < relative.size()) {
        const size_t end = relative.find('/', at);
        const std::string name = relative.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? relative.size() : end + 1;
        // Empty names come from doubled or trailing slashes and are skipped: "a//b/" opens a, then
        // b.
        if (name.empty())
            continue;
        // The result is not checked. A folder that already exists is fine, and a real failure
        // shows when openat returns -1.
        if (make)
            mkdirat(folder, name.c_str(), 0700);
        // With O_NOFOLLOW, a symbolic link in the path makes openat fail rather than be followed.
        const int next = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        close(folder);
        folder = next;
    }
    return folder;
}

void WriteAll(int file, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(file, bytes.data() + done, bytes.size() - done);
        // A write that returns 0 counts as a failure, so the loop cannot spin forever.
        if (n <= 0)
            Fail("cannot write a scene file");
        done += static_cast<size_t>(n);
    }
}

/* Removes everything inside the folder open as descriptor folder (which it
 * closes), each name relative to its own folder. */
void EmptyFolder(int folder)
{
    // fdopendir takes the descriptor over and closedir closes it; only when fdopendir fails is it
    // closed here.
    DIR* listing = fdopendir(folder);
    if (listing == nullptr) {
        close(folder);
        return;
    }
    while (dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // The open succeeds only for a real folder. A symbolic link, even one to a folder, fails
        // here and is unlinked as a file, never followed.
        const int inner = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (inner >= 0) {
            EmptyFolder(inner);
            // The inner folder is emptied, and its descriptor closed, before the removal, because
            // only an empty folder can be removed.
            unlinkat(folder, name.c_str(), AT_REMOVEDIR);
        } else {
            unlinkat(folder, name.c_str(), 0);
        }
    }
    closedir(listing);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in)
        Fail("cannot read " + path);
    return bytes.str();
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

} // namespace

Scene::Scene() : temp_("hostile"), folder_(temp_.Text()) {}

Scene::~Scene()
{
    /* Leave the folder before removing it; a failure leaves nothing to undo. */
    if (!previousFolder_.empty() && chdir(previousFolder_.c_str()) != 0)
        previousFolder_.clear();
    // The folder is emptied through descriptors, so files under paths longer than the system
    // allows are still reached.
    EmptyFolder(open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW));
    rmdir(folder_.c_str());
}

std::string Scene::MakeFile(const std::string& name, const std::string& bytes) const
{
    const std::string path = folder_ + "/" + name;
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (file < 0)
        Fail("cannot make " + path);
    WriteAll(file, bytes);
    close(file);
    return path;
}

std::string Scene::MakeFolder(const std::string& name) const
{
    const std::string path = folder_ + "/" + name;
    if (mkdir(path.c_str(), 0700) != 0)
        Fail("cannot make " + path);
    return path;
}

std::string Scene::MakeFifo(const std::string& name) const
{
    const std::string path = folder_ + "/" + name;
    if (mkfifo(path.c_str(), 0600) != 0)
        Fail("cannot make " + path);
    return path;
}

std::string Scene::MakeSocket(const std::string& name) const
{
    const std::string path = folder_ + "/" + name;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its NUL, so a path whose length equals the array's size is
    // refused.
    if (path.size() >= sizeof address.sun_path)
        Fail("a socket path too long: " + path);
    memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool bound = listening >= 0 && bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    // Only the socket's file on disk is wanted, so the descriptor is closed right after bind, and
    // nothing listens.
    if (listening >= 0)
        close(listening);
    if (!bound)
        Fail("cannot make " + path);
    return path;
}

std::string Scene::PathOfLength(size_t length)
{
    // The paths_ counter gives each long path its own top folder: p0, then p1, and so on.
    std::string path = folder_ + "/p" + std::to_string(paths_++);
    if (length < path.size() + 2)
        Fail("a path too short for the scene");
    /* Folders of 200 characters, then a file name of what is left (2 to 201,
     * its separator included): every name stays well under the name limit. */
    size_t remaining = length - path.size();
    // Each pass adds a slash and 199 'd's, which is 200 characters. For example, with a
    // 20-character prefix and a length of 450, remaining goes 430, 230, 30. The file part is then
    // a slash and 29 'm's, so the total is 20+200+200+30=450.
    while (remaining > 201) {
        path += "/" + std::string(199, 'd');
        remaining -= 200;
    }
    return path + "/" + std::string(remaining - 1, 'm');
}

void Scene::CopyModule(const std::string& path) const
{
    // Being static, the probe module is read only on the first call and then reused.
    static const std::string module = ReadFile(probeModule);
    const size_t slash = path.rfind('/');
    // The last slash must lie past folder_'s own, so the module always sits in a subfolder of the
    // scene; folder_ + "/file" is refused.
    if (path.compare(0, folder_.size() + 1, folder_ + "/") != 0 || slash <= folder_.size())
        Fail("a module path outside the scene");
    const int root = open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    const int folder = OpenFolders(root, path.substr(folder_.size() + 1, slash - folder_.size() - 1), true);
    close(root);
    if (folder < 0)
        Fail("cannot make the folders of a long path");
    // Only the last name is passed, relative to its folder's descriptor, so no call sees the whole
    // long path. Mode 0700 lets the module be executed.
    const int file = openat(folder, path.c_str() + slash + 1, O_WRONLY | O_CREAT | O_TRUNC, 0700);
    close(folder);
    if (file < 0)
        Fail("cannot make a module at a long path");
    WriteAll(file, module);
    close(file);
}

void Scene::EnterFolderOf(const std::string& path)
{
    char current[PATH_MAX];
    if (getcwd(current, sizeof current) == nullptr)
        Fail("no current folder");
    if (chdir(path.substr(0, path.rfind('/')).c_str()) != 0)
        Fail("cannot enter the folder of " + path);
    // Only the first folder is kept, so the destructor returns to where the process was before any
    // of these calls.
    if (previousFolder_.empty())
        previousFolder_ = current;
}

std::string RandomBytes(size_t size, unsigned seed)
{
    // A given seed always yields the same bytes, so a run can be repeated.
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

HostileRun HugeCommand(const std::string& module, size_t totalBytes, size_t count)
{
    HostileRun run{Quoted(module), "", true, {module}, Loading::Something};
    /* Every kind of argument in turn, each with its number so that a lost or
     * shifted argument shows. */
    for (size_t i = 1; i + 1 < count; ++i) {
        const std::string number = std::to_string(i);
        std::string written;
        std::string received;
        switch (i % 4) {
        case 0: written = Quoted(received = "q" + number + " s"); break;
        case 1: written = received = "a" + number; break;
        case 2: written = received = "\xc0" + number + "\""; break;
        default: written = "\"\""; break;
        }
        run.text += " " + written;
        run.arguments.push_back(received);
    }
    /* The last argument takes up what is left of the size. */
    const std::string last = "last";
    if (run.text.size() + 1 + last.size() > totalBytes)
        Fail("too many arguments for the size");
    // The padding brings the text to exactly totalBytes. For a 100-byte text and totalBytes 120,
    // the last argument is "last" and 15 'z's, and 100+1+19=120.
    const std::string padded = last + std::string(totalBytes - run.text.size() - 1 - last.size(), 'z');
    run.text += " " + padded;
    run.arguments.push_back(padded);
    return run;
}

HostileRun EveryByteCommand(const std::string& module)
{
    std::string plain;
    std::string quoted;
    // No NUL goes in, since the command text would end there. The plain argument leaves out only
    // the space; it begins with byte 1, so its quote is kept as it stands. The quoted argument
    // leaves out only the quote, so its spaces stay inside it.
    for (int byte = 1; byte <= 255; ++byte) {
        if (byte != ' ')
            plain += static_cast<char>(byte);
        if (byte != '"')
            quoted += static_cast<char>(byte);
    }
    return {Quoted(module) + " " + plain + " " + Quoted(quoted), "", true, {module, plain, quoted},
            Loading::Something};
}
