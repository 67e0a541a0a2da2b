/* temp_folder.cpp: per-test folders and the current folder. */
#include "temp_folder.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdlib.h>

TempFolder::TempFolder(std::string_view name)
{
    /* A name no other test holds: create_directory fails on one that exists. */
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937_64 pick(seed());
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string unique = std::string(name) + "-";
        // Each of the six characters is one of the 62 letters and digits; sizeof Letters - 1
        // leaves out the terminating null, so pick() % 62 never lands on it.
        for (int i = 0; i < 6; ++i)
            unique += Letters[pick() % (sizeof Letters - 1)];
        path_ = base / unique;
        std::error_code error;
        // The error_code overload returns false without throwing when the name already exists, so
        // a taken name just moves on to the next attempt.
        if (std::filesystem::create_directory(path_, error))
            return;
    }
    // All 100 attempts failed.
    abort();
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // Errors are ignored so that the destructor never throws.
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Write(const std::string& name, const std::string& bytes) const
{
    const std::filesystem::path file = (path_ / name).make_preferred();
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before its path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
}

std::string TempFolder::Copy(const std::string& from, const std::string& name) const
{
    const std::filesystem::path file = (path_ / name).make_preferred();
    std::filesystem::create_directories(file.parent_path());
    // With default options this throws when the target file already exists.
    std::filesystem::copy_file(from, file);
    return file.string();
}

std::string ReadBytes(const std::string& path, size_t count)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str().substr(0, count);
}

// previous_ is taken before the body changes folders, so the destructor can restore it.
CurrentFolder::CurrentFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path())
{
    std::filesystem::current_path(folder);
}

CurrentFolder::~CurrentFolder() { std::filesystem::current_path(previous_); }
