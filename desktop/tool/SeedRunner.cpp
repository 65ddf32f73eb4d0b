#include "desktop/tool/SeedRunner.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

namespace {

// One forked job: its pipe, the part of a line read so far, its pid.
struct Job {
    pid_t pid = -1;
    int fd = -1;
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

// The child's whole life: every jobs-th run from `first`, one line each
// ("INDEX RESULT"), then out without running the parent's exit handlers.
[[noreturn]] void runJob(int fd, const SimOptions& base, uint32_t firstSeed, int first, int runs, int jobs,
                         const SimPlayerFactory& makePlayer) {
    SimOptions options = base;
    for (int k = first; k < runs; k += jobs) {
        std::unique_ptr<SimPlayer> player = makePlayer();
        if (!player) ::_exit(3);
        options.seed = firstSeed + uint32_t(k);
        const SimResult r = runBattle(options, *player);
        if (!writeAll(fd, std::to_string(k) + " " + encodeSimResult(r) + "\n")) ::_exit(4);
    }
    ::close(fd);
    ::_exit(0);
}

std::string describeStatus(int status) {
    if (WIFSIGNALED(status)) return std::string("died of signal ") + std::to_string(WTERMSIG(status)) + " (" +
                                   strsignal(WTERMSIG(status)) + ")";
    if (WIFEXITED(status)) return "exited with code " + std::to_string(WEXITSTATUS(status));
    return "stopped";
}

// Takes the finished lines out of a job's buffer into the results.
bool takeLines(Job& job, std::vector<SimResult>& results, std::vector<bool>& filled, int& done, int runs,
               const SeedProgress& progress) {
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
    std::vector<Job> running;
    for (int j = 0; j < jobs; ++j) {
        int fds[2];
        if (::pipe(fds) != 0) {
            error = std::string("cannot make a pipe: ") + std::strerror(errno);
            break;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            for (const Job& other : running) ::close(other.fd);
            runJob(fds[1], options, firstSeed, j, runs, jobs, makePlayer);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            error = std::string("cannot start a job: ") + std::strerror(errno);
            break;
        }
        running.push_back({pid, fds[0], {}});
    }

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
                if (!takeLines(job, results, filled, done, runs, progress)) garbled = true;
                continue;
            }
            ::close(job.fd);
            job.fd = -1;
            --open;
        }
    }
    for (Job& job : running) {
        if (job.fd >= 0) ::close(job.fd);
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
