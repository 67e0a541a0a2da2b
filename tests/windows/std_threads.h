/* std_threads.h: std::mutex and std::condition_variable for the Windows test
 * programs, over the system's slim reader/writer locks.
 *
 * The win32 flavour of the mingw-w64 compilers, which builds DLLs that need no
 * threading runtime on a user's machine, comes with a C++ library that lacks
 * these two. GoogleTest's headers use them (for a class it keeps for its own
 * tests); the build forces this header in ahead of every test source so that
 * they compile. Nothing here is part of a module. */
#ifndef TESTS_WINDOWS_STD_THREADS_H
#define TESTS_WINDOWS_STD_THREADS_H

#if defined(__cplusplus) && defined(_WIN32)

#include <bits/c++config.h>

#ifndef _GLIBCXX_HAS_GTHREADS

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <mutex>

namespace std {

class mutex {
public:
    mutex() = default;
    mutex(const mutex&) = delete;
    mutex& operator=(const mutex&) = delete;
    void lock() { AcquireSRWLockExclusive(&lock_); }
    bool try_lock() { return TryAcquireSRWLockExclusive(&lock_) != 0; }
    void unlock() { ReleaseSRWLockExclusive(&lock_); }
    SRWLOCK* native_handle() { return &lock_; }

private:
    SRWLOCK lock_ = SRWLOCK_INIT;
};

class condition_variable {
public:
    condition_variable() = default;
    condition_variable(const condition_variable&) = delete;
    condition_variable& operator=(const condition_variable&) = delete;
    void notify_one() { WakeConditionVariable(&condition_); }
    void notify_all() { WakeAllConditionVariable(&condition_); }
    void wait(unique_lock<mutex>& lock)
    {
        SleepConditionVariableSRW(&condition_, lock.mutex()->native_handle(), INFINITE, 0);
    }
    template <typename Predicate> void wait(unique_lock<mutex>& lock, Predicate ready)
    {
        while (!ready())
            wait(lock);
    }

private:
    CONDITION_VARIABLE condition_ = CONDITION_VARIABLE_INIT;
};

} // namespace std

#endif
#endif
#endif
