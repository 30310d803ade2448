// The real binary's save and --restore-backup cut short at each of their
// steps, the lock that guards them, and a save it may not read: with
// system_call_shim.cpp loaded, which counts the steps and ends the game at one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pty_session.h"

namespace fs = std::filesystem;

namespace {

// Each file in a folder, by name, with its bytes.
using Files = std::map<std::string, std::string>;

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

Files filesIn(const fs::path& folder) {
  Files files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename()] = entry.is_regular_file() ? contents(entry.path()) : "(no file)";
  }
  return files;
}

void putBack(const fs::path& folder, const Files& files) {
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  for (const auto& [name, bytes] : files) std::ofstream(folder / name, std::ios::binary) << bytes;
}

struct GameRun {
  bool killed = false;  // by the shim
  int status = -1;
  std::string out;
};

// The game in `home` with `input` piped in and the shim loaded, with the
// shim's settings in `shim` (KILL_AT, TRACE, NO_LINKS) and `user`, when
// given, the user it runs as.
GameRun runGame(const std::string& home, const std::string& input,
                const std::vector<std::string>& arguments,
                const std::vector<std::pair<std::string, std::string>>& shim = {},
                std::optional<uid_t> user = std::nullopt) {
  const std::string outFile = home + "/out";
  // The build's folder may be one only its owner enters (a clone in a private
  // temporary folder), so another user runs copies of the game and the shim
  // from the home, which the tests open to it.
  std::string game = DUQITAN_BINARY;
  std::string shimLibrary = DUQITAN_SHIM;
  if (user) {
    for (auto [from, to] : {std::pair{&game, "/game"}, std::pair{&shimLibrary, "/shim.so"}}) {
      fs::copy_file(*from, home + to, fs::copy_options::overwrite_existing);
      fs::permissions(home + to, fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
      *from = home + to;
    }
  }
  int in[2];
  if (::pipe(in) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::close(in[0]);
    ::close(in[1]);
    int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::setenv("LANG", "C.UTF-8", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    ::setenv("LD_PRELOAD", shimLibrary.c_str(), 1);
    ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0", 1);
    ::setenv("DUQITAN_SHIM_FOLDER", (home + "/duqitan").c_str(), 1);
    for (const auto& [name, value] : shim)
      ::setenv(("DUQITAN_SHIM_" + name).c_str(), value.c_str(), 1);
    if (user && (::setgid(*user) != 0 || ::setuid(*user) != 0)) ::_exit(126);
    std::vector<std::string> words = {game};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  std::signal(SIGPIPE, SIG_IGN);
  (void)!::write(in[1], input.data(), input.size());
  ::close(in[1]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  GameRun run;
  run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = contents(outFile);
  fs::remove(outFile);
  return run;
}

// How many steps the shim counts in a whole run.
int stepsOf(const std::string& home, const std::string& input,
            const std::vector<std::string>& arguments) {
  const std::string trace = home + "/trace";
  fs::remove(trace);
  runGame(home, input, arguments, {{"TRACE", trace}});
  std::ifstream in(trace);
  int lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  fs::remove(trace);
  return lines;
}

// New games of three heroes, one after another: 猪八戒, 唐三藏, 沙悟净.
const std::string kFirstHero = "1 d 0", kSecondHero = "1 ddd 0", kThirdHero = "1 dd 0";
const std::string kQuitAtTheTitle = "3";

// A folder that holds the save `save` and the backup `backup`.
struct Saves {
  std::string save, backup;
};

// A home whose save folder holds the second hero's save and the first's as its backup.
class SaveSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(runGame(home.path(), kFirstHero, {}).status, 0);
    ASSERT_EQ(runGame(home.path(), kSecondHero, {}).status, 0);
    before = filesIn(folder);
    ASSERT_NE(before["vey.dat"], before["vey.dat.bak"]);
  }

  // A run of `input` and `arguments` is killed at each of its steps; each
  // start after it is killed at each of its own steps too, and then one start
  // runs whole. After it the folder holds the save, the backup and the lock
  // and nothing else, the two as `outcomes` allows. Gives the number of kill
  // points of the run.
  int killAtEveryStep(const std::string& input, const std::vector<std::string>& arguments,
                      const std::vector<Saves>& outcomes) {
    putBack(folder, before);
    const int steps = stepsOf(home.path(), input, arguments);
    EXPECT_GT(steps, 10);
    std::set<std::string> reached;
    for (int n = 1; n <= steps; ++n) {
      putBack(folder, before);
      EXPECT_TRUE(runGame(home.path(), input, arguments, {{"KILL_AT", std::to_string(n)}}).killed);
      const Files cut = filesIn(folder);
      const int startSteps = stepsOf(home.path(), kQuitAtTheTitle, {});
      for (int m = 1; m <= startSteps + 1; ++m) {
        SCOPED_TRACE("killed at step " + std::to_string(n) + " of " + std::to_string(steps) +
                     ", the next start at step " + std::to_string(m));
        putBack(folder, cut);
        if (m <= startSteps) {
          EXPECT_TRUE(
              runGame(home.path(), kQuitAtTheTitle, {}, {{"KILL_AT", std::to_string(m)}}).killed);
        }
        EXPECT_EQ(runGame(home.path(), kQuitAtTheTitle, {}).status, 0);
        Files after = filesIn(folder);
        std::set<std::string> names;
        for (const auto& [name, bytes] : after) names.insert(name);
        EXPECT_EQ(names, (std::set<std::string>{"vey.dat", "vey.dat.bak", "vey.lock"}));
        bool allowed = false;
        for (const Saves& outcome : outcomes) {
          allowed |= after["vey.dat"] == outcome.save && after["vey.dat.bak"] == outcome.backup;
        }
        EXPECT_TRUE(allowed) << "the save is " << after["vey.dat"].substr(0, 9) << ", the backup "
                             << after["vey.dat.bak"].substr(0, 9);
        reached.insert(after["vey.dat"]);
        if (::testing::Test::HasFailure()) return n;
      }
    }
    EXPECT_EQ(reached.size(), outcomes.size()) << "some outcome was never reached";
    return steps;
  }

  TempDir home;
  const fs::path folder = fs::path(home.path()) / "duqitan";
  Files before;
};

}  // namespace

TEST_F(SaveSteps, ASaveKilledAtAnyStepKeepsTheSaveAndTheBackupOrPutsThemInPlaceAtTheNextStart) {
  const std::string first = before["vey.dat.bak"], second = before["vey.dat"];
  putBack(folder, before);
  ASSERT_EQ(runGame(home.path(), kThirdHero, {}).status, 0);
  const std::string third = contents(folder / "vey.dat");
  killAtEveryStep(kThirdHero, {}, {{second, first}, {third, second}});
}

TEST_F(SaveSteps, ARestoreKilledAtAnyStepKeepsTheSaveAndTheBackupOrPutsThemInPlaceAtTheNextStart) {
  const std::string first = before["vey.dat.bak"], second = before["vey.dat"];
  killAtEveryStep("", {"--restore-backup"}, {{second, first}, {first, second}});
}

TEST_F(SaveSteps, WhereHardLinksAreRefusedEachSaveStillKeepsTheOneBeforeIt) {
  const std::string second = before["vey.dat"];
  ASSERT_EQ(runGame(home.path(), kThirdHero, {}, {{"NO_LINKS", "1"}}).status, 0);
  EXPECT_EQ(contents(folder / "vey.dat.bak"), second);
  EXPECT_NE(contents(folder / "vey.dat"), second);
}

TEST_F(SaveSteps, ASaveWhoseMoveFailsKeepsBothFilesAndLeavesNothingBehind) {
  const std::string save = (folder / "vey.dat").string();
  GameRun failed = runGame(home.path(), kThirdHero, {}, {{"FAIL_RENAME_ONTO", save}});
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.out.find(save + "：Input/output error"), std::string::npos) << failed.out;
  EXPECT_EQ(filesIn(folder), before);
}

TEST_F(SaveSteps, ASaveThatFailsEndsWithOneAlsoWhenTheLogFailedToo) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const std::string save = (folder / "vey.dat").string();
  // A fight begun and fled: a line for the log, which cannot take it.
  GameRun failed =
      runGame(home.path(), "1 dd 40x0", {"--log", "/dev/full"}, {{"FAIL_RENAME_ONTO", save}});
  EXPECT_EQ(failed.status, 1) << failed.out;
  EXPECT_NE(failed.out.find(save + "：Input/output error"), std::string::npos) << failed.out;
  EXPECT_NE(failed.out.find("cannot write to the log file '/dev/full'"), std::string::npos)
      << failed.out;
  EXPECT_EQ(filesIn(folder), before);
}

TEST_F(SaveSteps, TheSameSaveAgainLeavesTheBackupAsItWas) {
  ASSERT_EQ(runGame(home.path(), "20", {}).status, 0);  // continue, then save at once
  EXPECT_EQ(filesIn(folder), before);
}

TEST_F(SaveSteps, WhatASaveCutShortLeftIsKeptWhileTheLockCannotBeTakenAndPutInPlaceOnceItCan) {
  // Killed between its moves: the save is the new one, the one it replaced waits beside it.
  Files cut = before;
  cut[".vey.dat.previous"] = before["vey.dat"];
  cut["vey.dat"] = before["vey.dat.bak"];
  cut[".vey.dat.AbC123"] = "half a save";
  cut.erase("vey.lock");
  putBack(folder, cut);
  fs::create_directory(folder / "vey.lock");
  GameRun unguarded = runGame(home.path(), kQuitAtTheTitle, {});
  EXPECT_EQ(unguarded.status, 0);
  EXPECT_NE(unguarded.out.find("无法锁定存档"), std::string::npos) << unguarded.out;
  Files kept = filesIn(folder);
  kept.erase("vey.lock");
  EXPECT_EQ(kept, cut);

  fs::remove(folder / "vey.lock");
  ASSERT_EQ(runGame(home.path(), kQuitAtTheTitle, {}).status, 0);
  Files recovered = filesIn(folder);
  EXPECT_EQ(recovered.size(), 3u);
  EXPECT_EQ(recovered["vey.dat"], cut["vey.dat"]);
  EXPECT_EQ(recovered["vey.dat.bak"], before["vey.dat"]);
}

TEST_F(SaveSteps, RestoringIsRefusedWhenTheLockCannotBeTaken) {
  // Another user's lock is tried as that user (nobody) where the tests run as root.
  const bool root = ::geteuid() == 0;
  const struct {
    const char* what;
    void (*make)(const fs::path& lock);
    bool asAnotherUser;
  } cases[] = {
      {"a folder", [](const fs::path& lock) { fs::create_directory(lock); }, false},
      {"a link to nowhere", [](const fs::path& lock) { fs::create_symlink("nowhere", lock); },
       false},
      {"another user's file",
       [](const fs::path& lock) {
         std::ofstream{lock};
         ::chmod(lock.c_str(), 0600);
       },
       root},
  };
  ::chmod(home.path().c_str(), 0755);
  ::chmod(folder.c_str(), 0755);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    putBack(folder, before);
    fs::remove(folder / "vey.lock");
    c.make(folder / "vey.lock");
    if (!root) ::chmod((folder / "vey.lock").c_str(), 0);
    for (const char* name : {"vey.dat", "vey.dat.bak"}) ::chmod((folder / name).c_str(), 0644);
    GameRun refused = runGame(home.path(), "", {"--restore-backup"}, {},
                              c.asAnotherUser ? std::optional<uid_t>(65534) : std::nullopt);
    if (refused.status == 126) continue;  // no other user to be here
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.out.starts_with("无法锁定存档，没有恢复备份存档：" +
                                        (folder / "vey.lock").string() + "："))
        << refused.out;
    Files after = filesIn(folder);
    after.erase("vey.lock");
    Files expected = before;
    expected.erase("vey.lock");
    EXPECT_EQ(after, expected);
    fs::remove_all(folder / "vey.lock");
  }
}

TEST_F(SaveSteps, ASaveThatCannotBeReadIsNeitherRestoredOverNorSavedOver) {
  // A save left by another user (sudo, say), which this one may not read.
  const uid_t nobody = 65534;
  const fs::path save = folder / "vey.dat";
  ::chmod(home.path().c_str(), 0777);
  ::chmod(folder.c_str(), 0777);
  fs::remove(folder / "vey.lock");
  ::chmod(save.c_str(), 0);
  ::chmod((folder / "vey.dat.bak").c_str(), 0644);
  const bool root = ::geteuid() == 0;
  const std::string reason = save.string() + "：Permission denied";
  GameRun restored = runGame(home.path(), "", {"--restore-backup"}, {},
                             root ? std::optional<uid_t>(nobody) : std::nullopt);
  if (restored.status == 126) GTEST_SKIP() << "cannot run as another user here";
  EXPECT_EQ(restored.status, 1);
  EXPECT_EQ(restored.out, "存档无法读取，没有用备份覆盖它：" + reason + "\n");

  GameRun saved =
      runGame(home.path(), kThirdHero, {}, {}, root ? std::optional<uid_t>(nobody) : std::nullopt);
  EXPECT_NE(saved.out.find("存档无法读取，没有覆盖它：" + reason), std::string::npos) << saved.out;
  EXPECT_EQ(saved.status, 1);
  ::chmod(save.c_str(), 0600);
  Files after = filesIn(folder);
  after.erase("vey.lock");
  Files expected = before;
  expected.erase("vey.lock");
  EXPECT_EQ(after, expected);
}
