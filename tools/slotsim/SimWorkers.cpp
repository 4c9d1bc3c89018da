// Worker processes of slotsim.
#include "SimWorkers.h"

#include "SimPlayer.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Paid spins of worker `index`: an even share, the remainder going to the first workers.
uint64_t shareOf(uint64_t spins, int index, int jobs)
{
    // Needs jobs above zero. For 10 spins and 4 jobs the share is 2 with remainder 2, so the
    // workers get 3, 3, 2 and 2, which adds up to 10 again.
    const uint64_t share = spins / static_cast<uint64_t>(jobs);
    return share + (static_cast<uint64_t>(index) < spins % static_cast<uint64_t>(jobs) ? 1 : 0);
}

void playShare(const SSimOptions& options, int index, SSimCounts& counts)
{
    // srand48 sets state that belongs to the whole process, so it comes before the player is built
    // and used. Forked workers each have their own copy of that state.
    srand48(workerSeed(options.seed, index, options.jobs));
    SimPlayer player;
    player.play(shareOf(options.spins, index, options.jobs), counts, index == 0);
}

bool writeAll(int fd, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        // Zero counts as failure too, otherwise the loop could repeat without progress.
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool readAll(int fd, void* data, size_t size)
{
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = read(fd, bytes, size);
        if (got < 0 && errno == EINTR) continue;
        // A read of 0 means the writer closed the pipe early; the destination may then be partly
        // filled.
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

} // namespace

long workerSeed(long seed, int index, int jobs)
{
    if (jobs == 1) return seed;
    // splitmix64 of (seed, index): neighbouring seeds give unrelated worker streams.
    uint64_t z = static_cast<uint64_t>(seed) * 0x9E3779B97F4A7C15ULL + static_cast<uint64_t>(index) + 1;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // Keeping 31 bits makes the seed non-negative and the same whether long has 32 or 64 bits.
    return static_cast<long>(z & 0x7FFFFFFF);
}

bool runSimWorkers(const SSimOptions& options, std::vector<SSimCounts>& workers, std::string& error)
{
    workers.assign(static_cast<size_t>(options.jobs), SSimCounts{});
    // A single job plays in the calling process, with no pipe or fork.
    if (options.jobs == 1) {
        playShare(options, 0, workers[0]);
        return true;
    }
    std::vector<int> readEnds;
    std::vector<pid_t> children;
    bool started = true;
    for (int index = 0; index < options.jobs && started; ++index) {
        int ends[2];
        if (pipe(ends) != 0) {
            error = std::string("pipe: ") + std::strerror(errno);
            started = false;
            break;
        }
        const pid_t child = fork();
        if (child < 0) {
            error = std::string("fork: ") + std::strerror(errno);
            close(ends[0]);
            close(ends[1]);
            started = false;
            break;
        }
        if (child == 0) {
            close(ends[0]);
            // The child inherited the read ends of earlier workers. Left open, they would keep
            // those pipes with a reader even after the parent had closed its own end.
            for (int earlier : readEnds) close(earlier);
            SSimCounts counts;
            playShare(options, index, counts);
            // The struct travels as raw bytes, so SSimCounts must stay trivially copyable, with no
            // strings, vectors or pointers to owned data. _exit skips exit handlers and does not
            // flush stdio buffers copied from the parent, which would print their content twice.
            _exit(writeAll(ends[1], &counts, sizeof counts) ? 0 : 1);
        }
        // The parent must drop its write end, or readAll would never see end of file when a worker
        // dies. Doing so before the next fork also keeps later children from inheriting it.
        close(ends[1]);
        readEnds.push_back(ends[0]);
        children.push_back(child);
    }
    // Collect in worker order; every started child is read and reaped even after a failure.
    bool reported = started;
    for (size_t index = 0; index < children.size(); ++index) {
        // readAll stands first in the condition so that it runs even after an earlier failure;
        // `reported` only guards the message, so the first error is the one kept.
        if (!readAll(readEnds[index], &workers[index], sizeof(SSimCounts)) && reported) {
            error = "worker " + std::to_string(index) + " did not report";
            reported = false;
        }
        close(readEnds[index]);
        int status = 0;
        // Waiting comes after reading: a worker whose counts do not fit in the pipe blocks in
        // write until they are drained, and waiting first would hang both processes.
        waitpid(children[index], &status, 0);
        if ((!WIFEXITED(status) || WEXITSTATUS(status) != 0) && reported) {
            error = "worker " + std::to_string(index) + " failed";
            reported = false;
        }
    }
    return reported;
}
