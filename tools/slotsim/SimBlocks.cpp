// Worker processes of slotsim and the merge of their blocks. The game's logic lives in
// process-wide singletons and the process-wide game generator, so workers are processes:
// each forks from the parent, takes the next block number from a counter in shared memory,
// plays it and sends (block number, counts) through its pipe.
#include "SimBlocks.h"

#include "SimPlayer.h"
#include "SimProgress.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Shared by the parent and every worker.
struct SSharedState {
    // The next block nobody has taken. Each worker's last fetch goes past the end, so the counter
    // may finish above the number of blocks.
    std::atomic<uint64_t> nextBlock{0};
    // Feeds the progress line only; the counts that make up the result travel through the pipes.
    std::atomic<uint64_t> spinsDone{0};
};

// The last block gets the remainder: 2500 spins in blocks of 1000 give block 2 min(1000, 500) =
// 500. `block` must be below blockCount(), or the unsigned subtraction wraps to a huge number.
uint64_t spinsOfBlock(const SSimOptions& options, uint64_t block)
{
    const uint64_t first = block * options.blockSpins;
    return std::min(options.blockSpins, options.spins - first);
}

// The seed depends on the run's seed and the block number, not on who plays the block, so any
// worker can take any block.
void playBlock(const SSimOptions& options, uint64_t block, const SimPlayer::ProgressHook& progress,
               SSimCounts& counts)
{
    SimPlayer player(options, blockSeed(options.seed, block));
    player.play(spinsOfBlock(options, block), counts, progress);
}

bool writeAll(int fd, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // A pipe may accept only part of the data, so the loop carries on from where the last
        // write stopped.
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Reads exactly `size` bytes; `ended` is set when the pipe was at its end before the first.
bool readAll(int fd, void* data, size_t size, bool& ended)
{
    char* bytes = static_cast<char*>(data);
    ended = false;
    size_t got = 0;
    while (got < size) {
        const ssize_t n = read(fd, bytes + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ended = got == 0 && n == 0;
            return false;
        }
        got += static_cast<size_t>(n);
    }
    return true;
}

// Adds blocks in block order however they arrive.
class BlockMerger {
public:
    explicit BlockMerger(SSimRun& run) : run_(run) {}
    void add(uint64_t block, const SSimCounts& counts)
    {
        pending_.emplace(block, counts);
        // Adds every block that is now in sequence. If 1 and 2 arrive first they wait; when 0
        // arrives all three are added and next_ becomes 3.
        for (auto next = pending_.find(next_); next != pending_.end(); next = pending_.find(next_)) {
            run_.total.add(next->second);
            if (run_.shownBlocks.size() < SSimRun::kShownBlocks) run_.shownBlocks.push_back(next->second);
            pending_.erase(next);
            ++next_;
        }
    }
    // Counts the unbroken run of blocks from 0, so it equals the run's block count only when none
    // is missing.
    uint64_t merged() const { return next_; }

private:
    SSimRun& run_;
    std::map<uint64_t, SSimCounts> pending_;
    uint64_t next_ = 0;
};

[[noreturn]] void runWorker(const SSimOptions& options, uint64_t blocks, SSharedState& state, int fd)
{
    for (uint64_t block = state.nextBlock++; block < blocks; block = state.nextBlock++) {
        SSimCounts counts;
        playBlock(options, block, [&state](uint64_t spins) { state.spinsDone += spins; }, counts);
        // The counts cross as raw bytes, so SSimCounts must stay trivially copyable: a pointer or
        // container inside it would mean nothing in the parent.
        if (!writeAll(fd, &block, sizeof block) || !writeAll(fd, &counts, sizeof counts)) _exit(1);
    }
    // _exit skips the exit handlers and stdio buffers inherited from the parent, which are the
    // parent's to run and flush.
    _exit(0);
}

void runInProcess(const SSimOptions& options, uint64_t blocks, SSharedState& state, ProgressLine& progress,
                  BlockMerger& merger)
{
    for (uint64_t block = 0; block < blocks; ++block) {
        SSimCounts counts;
        const auto count = [&](uint64_t spins) {
            state.spinsDone += spins;
            progress.update();
        };
        playBlock(options, block, count, counts);
        merger.add(block, counts);
    }
}

bool runInWorkers(const SSimOptions& options, uint64_t blocks, SSharedState& state, ProgressLine& progress,
                  BlockMerger& merger, std::string& error)
{
    const int workers = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(options.jobs), blocks));
    std::vector<pollfd> pipes;
    std::vector<pid_t> children;
    bool ok = true;
    std::fflush(nullptr); // nothing buffered may be written twice by the children
    for (int index = 0; index < workers; ++index) {
        int ends[2];
        if (pipe(ends) != 0) {
            error = std::string("pipe: ") + std::strerror(errno);
            ok = false;
            break;
        }
        const pid_t child = fork();
        if (child < 0) {
            error = std::string("fork: ") + std::strerror(errno);
            close(ends[0]);
            close(ends[1]);
            ok = false;
            break;
        }
        if (child == 0) {
            close(ends[0]);
            // Holding on to the read ends of earlier workers would keep their pipes open after the
            // parent has closed them, and a write there could block instead of failing.
            for (const pollfd& earlier : pipes) close(earlier.fd);
            runWorker(options, blocks, state, ends[1]);
        }
        // The parent must drop its write end before the next fork. While any other copy stays
        // open, the pipe never reports its end and the loop below would not finish.
        close(ends[1]);
        pipes.push_back({ends[0], POLLIN, 0});
        children.push_back(child);
    }
    // Stop handing out blocks if not every worker started; those running finish theirs.
    if (!ok) state.nextBlock = blocks;
    size_t open = pipes.size();
    while (open > 0) {
        // The timeout of 200 ms keeps the progress line moving while no block arrives.
        const int ready = poll(pipes.data(), pipes.size(), 200);
        progress.update();
        if (ready < 0 && errno != EINTR) break;
        for (pollfd& end : pipes) {
            if (end.fd < 0 || end.revents == 0) continue;
            uint64_t block = 0;
            SSimCounts counts;
            bool ended = false;
            // A worker writes number and counts back to back, so once the number is here, waiting
            // for the rest is short. End of pipe, a cut-off record and an out-of-range number all
            // lead to closing the pipe.
            if (readAll(end.fd, &block, sizeof block, ended) && readAll(end.fd, &counts, sizeof counts, ended) &&
                block < blocks) {
                merger.add(block, counts);
                continue;
            }
            close(end.fd);
            // poll ignores negative descriptors and clears their revents, so a finished pipe can
            // keep its place in the vector.
            end.fd = -1;
            --open;
        }
    }
    for (size_t index = 0; index < children.size(); ++index) {
        int status = 0;
        waitpid(children[index], &status, 0);
        // Every child is waited for, but only the first error is kept, so a failed pipe or fork is
        // not overwritten by its consequences.
        if ((!WIFEXITED(status) || WEXITSTATUS(status) != 0) && ok) {
            error = "worker " + std::to_string(index) + " failed";
            ok = false;
        }
    }
    // Catches blocks lost although all workers exited with 0. If only block 3 of 10 is missing,
    // the message says 3 of 10, since later blocks are still waiting behind the gap.
    if (ok && merger.merged() != blocks) {
        error = "only " + std::to_string(merger.merged()) + " of " + std::to_string(blocks) + " blocks were reported";
        ok = false;
    }
    return ok;
}

} // namespace

long blockSeed(long seed, uint64_t block)
{
    if (block == 0) return seed;
    uint64_t z = static_cast<uint64_t>(seed) * 0x9E3779B97F4A7C15ULL + block;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The mask keeps the result between 0 and 2³¹ - 1, which fits a long even where it has 32
    // bits.
    return static_cast<long>(z & 0x7FFFFFFF);
}

uint64_t blockCount(const SSimOptions& options)
{
    // Rounds up: 2500 spins in blocks of 1000 make 3 blocks, 2000 make 2, and 0 make none.
    // blockSpins must not be zero.
    return (options.spins + options.blockSpins - 1) / options.blockSpins;
}

bool runSimBlocks(const SSimOptions& options, SSimRun& run, std::string& error)
{
    run = SSimRun{};
    run.blocks = blockCount(options);
    // The mapping has to be shared and made before the forks; in ordinary memory each worker would
    // count in its own copy and all would play the same blocks.
    void* shared = mmap(nullptr, sizeof(SSharedState), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        error = std::string("mmap: ") + std::strerror(errno);
        return false;
    }
    SSharedState* state = new (shared) SSharedState;
    ProgressLine progress(state->spinsDone, options.spins, options.progress);
    BlockMerger merger(run);
    bool ok = true;
    if (options.jobs == 1) {
        runInProcess(options, run.blocks, *state, progress, merger);
    } else {
        ok = runInWorkers(options, run.blocks, *state, progress, merger, error);
    }
    // Comes before the unmapping because the progress line takes its count from the shared state.
    progress.finish();
    state->~SSharedState();
    munmap(shared, sizeof(SSharedState));
    return ok;
}
