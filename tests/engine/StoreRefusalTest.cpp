// Profiles the store must refuse leave the folder as they found it: a read-only file gets no
// log files beside it (so it opens as soon as it may be written again), and a full disk is
// named as such and keeps nothing of the open, neither on a simulated disk nor on a real
// one.
#include "engine/store/SettingsStore.h"

#include "FaultyVfs.h"
#include "StoreFiles.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <set>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using eng::SettingsStore;
using namespace storefiles;
namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

void writeProfile(const std::string& path)
{
    auto store = SettingsStore::openFile(path);
    ASSERT_TRUE(store);
    store->setFloat("coin", 1234.0f);
    store->appendRecord("spin", "settled");
}

// A read-only file is read-only to its owner, but not to root: a test run as root plays the
// file's owner, an ordinary user, while it lives.
class AsFileOwner {
public:
    AsFileOwner(const std::string& folder, const std::string& file)
        : root_(::geteuid() == 0)
    {
        if (!root_) return;
        ::chmod(folder.c_str(), 0777);
        for (const auto& entry : fs::directory_iterator(folder)) EXPECT_EQ(::chown(entry.path().c_str(), kNobody, kNobody), 0);
        EXPECT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
        EXPECT_EQ(::setegid(kNobody), 0);
        EXPECT_EQ(::seteuid(kNobody), 0);
    }
    ~AsFileOwner()
    {
        if (!root_) return;
        EXPECT_EQ(::seteuid(0), 0);
        EXPECT_EQ(::setegid(0), 0);
    }
    AsFileOwner(const AsFileOwner&) = delete;
    AsFileOwner& operator=(const AsFileOwner&) = delete;

private:
    bool root_;
};

TEST(StoreRefusals, AReadOnlyProfileIsRefusedLeavingNothingAndOpensOnceWritable)
{
    TempDir dir;
    const std::string path = dir.file("profile.db");
    writeProfile(path);
    const std::string before = contentsOf(path);
    AsFileOwner owner(dir.path(), path);

    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    std::string whyNot;
    EXPECT_FALSE(SettingsStore::openFile(path, whyNot));
    EXPECT_NE(whyNot.find("read-only"), std::string::npos) << whyNot;
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"profile.db"});
    EXPECT_TRUE(contentsOf(path) == before);

    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    auto store = SettingsStore::openFile(path, whyNot);
    ASSERT_TRUE(store) << whyNot;
    EXPECT_EQ(store->getFloat("coin"), 1234.0f);
}

TEST(StoreRefusals, AFullDiskIsNamedAndKeepsNothingOfTheOpen)
{
    TempDir dir;
    const std::string existing = dir.file("profile.db");
    writeProfile(existing);
    const std::string before = contentsOf(existing);
    FaultyVfs vfs;
    vfs.failNth(FaultyVfs::Operation::Write, 1, SQLITE_FULL, FaultyVfs::Persistence::FromThenOn);
    for (const std::string& path : {existing, dir.file("new.db")}) {
        std::string whyNot;
        EXPECT_FALSE(SettingsStore::openFile(path, whyNot)) << path;
        EXPECT_EQ(whyNot, "the disk is full") << path;
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"profile.db"}) << path;
    }
    EXPECT_GT(vfs.injected(), 0);
    EXPECT_TRUE(contentsOf(existing) == before);
}

// Exit codes of the child that plays on a real full disk.
constexpr int kCannotMount = 77;

// Fills the folder's file system until it has no room left.
void fill(const std::string& folder)
{
    std::FILE* filler = std::fopen((folder + "/filler").c_str(), "wb");
    if (!filler) return;
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
    }
    std::fclose(filler);
}

// In a mount namespace of its own, a small file system of its own: a profile is written,
// the disk filled, then the profile and a new one are opened. Exits 0 when both are refused
// as a full disk and nothing was left; prints what went wrong otherwise.
[[noreturn]] void openOnAFullDisk(const std::string& folder)
{
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") != 0)
        ::_exit(kCannotMount);
    int failures = 0;
    auto check = [&](bool ok, const std::string& what) {
        if (!ok) std::fprintf(stderr, "on a full disk: %s\n", what.c_str());
        failures += ok ? 0 : 1;
    };
    const std::string existing = folder + "/profile.db";
    {
        auto store = SettingsStore::openFile(existing);
        check(store != nullptr, "the profile could not be written before the disk filled");
        if (store) store->setFloat("coin", 77.0f);
    }
    fill(folder);
    const std::string before = contentsOf(existing);
    const std::set<std::string> names = namesIn(folder);
    for (const std::string& path : {existing, folder + "/new.db"}) {
        std::string whyNot;
        const bool opened = SettingsStore::openFile(path, whyNot) != nullptr;
        check(!opened && whyNot == "the disk is full", path + " was answered \"" + whyNot + "\"");
        check(namesIn(folder) == names, path + " left files beside it");
    }
    check(contentsOf(existing) == before, "the profile changed");
    ::_exit(failures == 0 ? 0 : 1);
}

TEST(StoreRefusals, ARealFullDiskIsNamedAndKeepsNothingOfTheOpen)
{
    TempDir dir;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) openOnAFullDisk(dir.path());
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kCannotMount) GTEST_SKIP() << "mounting a small file system needs privileges this run lacks";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the lines above";
}

} // namespace
