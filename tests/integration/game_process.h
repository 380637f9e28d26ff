// The quorvik program run as a child process, the way a tester runs it from a shell: arguments,
// a condition set in the child before the program starts (a full disk, an ordinary user), and
// what it printed and how it ended.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace game_process {

/// How a run of the program ended.
struct Ended {
    int status = -1;  // as waitpid reports it
    std::string out;  // standard output
    std::string err;  // standard error: the console log and the program's own messages
    bool exited_with(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
    bool killed_by(int signal) const { return WIFSIGNALED(status) && WTERMSIG(status) == signal; }
};

/// A child running the program; `wait()` collects it.
class Running {
public:
    /// Starts QV_QUORVIK_EXE with `args`. `before_start` runs in the child just before the program
    /// replaces it. The output comes back through pipes, which neither a full disk nor another
    /// user touches; `alarm_seconds` ends a program that hangs (SIGALRM), so no test waits for ever.
    explicit Running(const std::vector<std::string>& args, const std::function<void()>& before_start = {},
                     unsigned alarm_seconds = 60) {
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0) return;
        std::fflush(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            if (dup2(out[1], 1) < 0 || dup2(err[1], 2) < 0) _exit(127);
            for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
            if (before_start) before_start();
            alarm(alarm_seconds);
            std::string exe = QV_QUORVIK_EXE;
            std::vector<std::string> copy = args;
            std::vector<char*> argv{exe.data()};
            for (auto& a : copy) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(exe.c_str(), argv.data());
            _exit(127);
        }
        close(out[1]);
        close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    ~Running() {
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            wait();
        }
    }

    pid_t pid() const { return pid_; }
    /// The read end of the program's standard output: readable or hung up once it prints or ends.
    int output_fd() const { return out_; }

    /// Reads everything the program prints until it ends, then collects it.
    Ended wait() {
        Ended e;
        if (waited_) return e;
        waited_ = true;
        pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        std::string* sinks[2] = {&e.out, &e.err};
        for (int open_pipes = 2; open_pipes > 0;) {
            if (poll(fds, 2, -1) < 0) break;
            for (int i = 0; i < 2; ++i) {
                if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                char buffer[4096];
                const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    sinks[i]->append(buffer, static_cast<size_t>(n));
                } else {
                    close(fds[i].fd);
                    fds[i].fd = -1;
                    --open_pipes;
                }
            }
        }
        if (pid_ > 0) waitpid(pid_, &e.status, 0);
        return e;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1, err_ = -1;
    bool waited_ = false;
};

/// Runs the program to its end.
inline Ended run(const std::vector<std::string>& args, const std::function<void()>& before_start = {},
                 unsigned alarm_seconds = 60) {
    Running running(args, before_start, alarm_seconds);
    return running.wait();
}

}  // namespace game_process
