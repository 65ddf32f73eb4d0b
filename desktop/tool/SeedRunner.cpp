#include "desktop/tool/SeedRunner.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

namespace {

// One forked job: the pipe its results come back on, the pipe its next run
// is sent on, the part of a line read so far, its pid.
struct Job {
    pid_t pid = -1;
    int fd = -1;
    int orders = -1;
    std::string pending;
};

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// Sends a job the index of its next run.
bool order(Job& job, int index) {
    const int32_t value = index;
    return job.orders >= 0 && writeAll(job.orders, std::string(reinterpret_cast<const char*>(&value), sizeof value));
}

// Tells a job there is no more to do: it finishes the run it has and ends.
void stop(Job& job) {
    if (job.orders >= 0) ::close(job.orders);
    job.orders = -1;
}

// The child's whole life: the runs it is sent, one at a time, each answered
// with a line ("INDEX RESULT"), until the order pipe closes; then out
// without running the parent's exit handlers.
[[noreturn]] void runJob(int fd, int orders, const SimOptions& base, uint32_t firstSeed, const SimPlayerFactory& makePlayer) {
    SimOptions options = base;
    for (;;) {
        int32_t k = -1;
        size_t got = 0;
        while (got < sizeof k) {
            const ssize_t n = ::read(orders, reinterpret_cast<char*>(&k) + got, sizeof k - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) ::_exit(0);
            got += size_t(n);
        }
        if (k < 0) ::_exit(5);
        std::unique_ptr<SimPlayer> player = makePlayer();
        if (!player) ::_exit(3);
        options.seed = firstSeed + uint32_t(k);
        const SimResult r = runBattle(options, *player);
        if (!writeAll(fd, std::to_string(k) + " " + encodeSimResult(r) + "\n")) ::_exit(4);
    }
    ::close(fd);
    ::close(orders);
    ::_exit(0);
}

std::string describeStatus(int status) {
    if (WIFSIGNALED(status)) return std::string("died of signal ") + std::to_string(WTERMSIG(status)) + " (" +
                                   strsignal(WTERMSIG(status)) + ")";
    if (WIFEXITED(status)) return "exited with code " + std::to_string(WEXITSTATUS(status));
    return "stopped";
}

// Takes the finished lines out of a job's buffer into the results.
// `answered` counts the lines taken.
bool takeLines(Job& job, std::vector<SimResult>& results, std::vector<bool>& filled, int& done, int runs,
               const SeedProgress& progress, int& answered) {
    size_t end;
    while ((end = job.pending.find('\n')) != std::string::npos) {
        const std::string line = job.pending.substr(0, end);
        job.pending.erase(0, end + 1);
        const size_t space = line.find(' ');
        char* tail = nullptr;
        const long index = std::strtol(line.c_str(), &tail, 10);
        if (space == std::string::npos || tail != line.c_str() + space || index < 0 || index >= runs ||
            filled[size_t(index)] || !decodeSimResult(line.substr(space + 1), results[size_t(index)]))
            return false;
        filled[size_t(index)] = true;
        ++done;
        ++answered;
        if (progress) progress(done, runs);
    }
    return true;
}

}  // namespace

int defaultJobs() {
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? int(n) : 1;
}

std::string encodeSimResult(const SimResult& r) {
    // %a keeps the battle time exact through the text.
    char time[64];
    std::snprintf(time, sizeof time, "%a", double(r.battleTime));
    std::ostringstream out;
    out << r.won << ' ' << r.finished << ' ' << r.stars << ' ' << r.lives << ' ' << r.gold << ' ' << r.wavesSurvived
        << ' ' << time << ' ' << r.frames << ' ' << r.waves.size();
    for (const SimWaveLine& w : r.waves) out << ' ' << w.wave << ' ' << w.lives << ' ' << w.money << ' ' << w.kills << ' ' << w.leaked;
    // Gear names hold spaces; each follows a tab.
    for (const std::string& g : r.gear) out << '\t' << g;
    return out.str();
}

bool decodeSimResult(const std::string& line, SimResult& r) {
    const size_t tab = line.find('\t');
    std::istringstream in(line.substr(0, tab));
    std::string time;
    size_t waves = 0;
    r = SimResult{};
    if (!(in >> r.won >> r.finished >> r.stars >> r.lives >> r.gold >> r.wavesSurvived >> time >> r.frames >> waves))
        return false;
    char* end = nullptr;
    r.battleTime = float(std::strtod(time.c_str(), &end));
    if (!end || *end != '\0' || waves > 100000) return false;
    r.waves.resize(waves);
    for (SimWaveLine& w : r.waves)
        if (!(in >> w.wave >> w.lives >> w.money >> w.kills >> w.leaked)) return false;
    for (size_t at = tab; at != std::string::npos;) {
        const size_t next = line.find('\t', at + 1);
        r.gear.push_back(line.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
        at = next;
    }
    return true;
}

bool runSeeds(SimOptions options, uint32_t firstSeed, int runs, int jobs, const SimPlayerFactory& makePlayer,
              std::vector<SimResult>& results, std::string& error, const SeedProgress& progress) {
    results.assign(size_t(std::max(runs, 0)), SimResult{});
    if (runs <= 0) return true;
    jobs = std::clamp(jobs, 1, runs);
    // A player that cannot be made here cannot be made in a job either.
    if (!makePlayer()) {
        error = "cannot make the player";
        return false;
    }
    if (jobs == 1) {
        for (int k = 0; k < runs; ++k) {
            std::unique_ptr<SimPlayer> player = makePlayer();
            options.seed = firstSeed + uint32_t(k);
            results[size_t(k)] = runBattle(options, *player);
            if (progress) progress(k + 1, runs);
        }
        return true;
    }

    // What the parent has buffered would otherwise be written by each child too.
    std::fflush(nullptr);
    // A job that died must not take the runner with it when sent a run.
    struct IgnoreBrokenPipes {
        void (*old)(int) = std::signal(SIGPIPE, SIG_IGN);
        ~IgnoreBrokenPipes() { std::signal(SIGPIPE, old); }
    } ignoreBrokenPipes;
    std::vector<Job> running;
    for (int j = 0; j < jobs; ++j) {
        int answers[2], orders[2];
        if (::pipe(answers) != 0) {
            error = std::string("cannot make a pipe: ") + std::strerror(errno);
            break;
        }
        if (::pipe(orders) != 0) {
            ::close(answers[0]);
            ::close(answers[1]);
            error = std::string("cannot make a pipe: ") + std::strerror(errno);
            break;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(answers[0]);
            ::close(orders[1]);
            for (const Job& other : running) {
                ::close(other.fd);
                ::close(other.orders);
            }
            runJob(answers[1], orders[0], options, firstSeed, makePlayer);
        }
        ::close(answers[1]);
        ::close(orders[0]);
        if (pid < 0) {
            ::close(answers[0]);
            ::close(orders[1]);
            error = std::string("cannot start a job: ") + std::strerror(errno);
            break;
        }
        running.push_back({pid, answers[0], orders[1], {}});
    }

    // Each job gets one run at a time, the next when it answers, so a long
    // run holds up one job only.
    int next = 0;
    for (Job& job : running) {
        if (error.empty() && next < runs && order(job, next)) ++next;
        else stop(job);
    }
    if (next == runs)
        for (Job& job : running) stop(job);

    std::vector<bool> filled(size_t(runs), false);
    int done = 0;
    bool garbled = false;
    size_t open = running.size();
    while (open > 0) {
        std::vector<pollfd> polls;
        for (const Job& job : running)
            if (job.fd >= 0) polls.push_back({job.fd, POLLIN, 0});
        if (::poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            error = std::string("cannot wait for the jobs: ") + std::strerror(errno);
            break;
        }
        for (Job& job : running) {
            if (job.fd < 0) continue;
            const auto p = std::find_if(polls.begin(), polls.end(), [&](const pollfd& q) { return q.fd == job.fd; });
            if (p == polls.end() || p->revents == 0) continue;
            char buffer[65536];
            const ssize_t n = ::read(job.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                job.pending.append(buffer, size_t(n));
                int answered = 0;
                if (!takeLines(job, results, filled, done, runs, progress, answered)) garbled = true;
                for (; answered > 0; --answered) {
                    if (next < runs && !garbled && order(job, next)) ++next;
                    else stop(job);
                    if (next == runs)
                        for (Job& other : running) stop(other);
                }
                continue;
            }
            ::close(job.fd);
            job.fd = -1;
            --open;
        }
    }
    for (Job& job : running) {
        if (job.fd >= 0) ::close(job.fd);
        stop(job);
        int status = 0;
        while (::waitpid(job.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (error.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            error = "a job (pid " + std::to_string(job.pid) + ") " + describeStatus(status);
    }
    if (error.empty() && garbled) error = "a job sent a result that does not read";
    if (error.empty() && done != runs)
        error = std::to_string(runs - done) + " of " + std::to_string(runs) + " runs gave no result";
    return error.empty();
}
