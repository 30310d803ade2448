// The real binary with piped input and output, as a script or a pipe would run it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "content/heroes.h"
#include "platform/disk_save_store.h"
#include "pty_session.h"
#include "support/game_harness.h"
#include "text/gbk_codec.h"

namespace {

struct PipedRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the game with `input` on standard input; killed if it hangs (the time
// is ample for a slow sanitizer build handling the largest save).
// `wrapper`: a program the game is started under, with its arguments (strace, say).
PipedRun runPiped(const std::string& input, const std::string& locale, const std::string& home,
                  std::vector<std::string> wrapper = {},
                  const std::vector<std::string>& arguments = {}) {
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    setenv("LANG", locale.c_str(), 1);
    setenv("LC_ALL", locale.c_str(), 1);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    if (!wrapper.empty()) {
      // LeakSanitizer cannot work under a tracer such as strace.
      const char* asan = std::getenv("ASAN_OPTIONS");
      std::string options = asan && *asan ? std::string(asan) + ":" : std::string();
      setenv("ASAN_OPTIONS", (options + "detect_leaks=0").c_str(), 1);
    }
    wrapper.push_back(DUQITAN_BINARY);
    wrapper.insert(wrapper.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : wrapper) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  signal(SIGPIPE, SIG_IGN);
  (void)!write(in[1], input.data(), input.size());
  close(in[1]);

  PipedRun run;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  int open = 2;
  while (open > 0 && std::chrono::steady_clock::now() < deadline) {
    if (poll(fds, 2, 100) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[65536];
      ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      } else {
        (i == 0 ? run.out : run.err).append(buffer, static_cast<size_t>(got));
      }
    }
  }
  if (open > 0) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  for (auto& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
  }
  return run;
}

bool haveGbkLocale() {
  locale_t gbk = newlocale(LC_ALL_MASK, "zh_CN.GBK", nullptr);
  if (gbk == nullptr) return false;
  freelocale(gbk);
  return true;
}

// A walk through menus that needs no dice: the wrong title key, a new game
// with 沙悟净, a sword worn by its typed name, the bag, the grid map, a talk,
// save and quit.
const std::string kWalk =
    "x1 dd "
    "121草木剑\nk0"
    "2k"
    "m3k"
    "0";

TEST(PipedRun, InAGbkLocaleTheBytesAreTheGamesTextsInGbk) {
  if (!haveGbkLocale()) GTEST_SKIP() << "no zh_CN.GBK locale (localedef -i zh_CN -f GBK zh_CN.GBK)";
  GameHarness inProcess(kWalk);
  Outcome outcome = inProcess.run();
  ASSERT_EQ(outcome.status, 0);
  ASSERT_EQ(inProcess.game.player.worn.size(), 1u);

  TempDir home;
  // The player types in the terminal's own codeset.
  std::unique_ptr<GbkCodec> gbk = openGbkCodec();
  PipedRun run = runPiped(gbk->toGbk(kWalk, GbkPolicy::kStrict).value(), "zh_CN.GBK", home.path());
  EXPECT_EQ(run.status, 0);
  std::optional<std::string> expected = gbk->toGbk(inProcess.terminal.output(), GbkPolicy::kStrict);
  ASSERT_TRUE(expected);
  EXPECT_TRUE(run.out == *expected) << "the piped output differs from the game's texts in GBK";
  EXPECT_EQ(run.err, "");
}

TEST(PipedRun, QuittingFromTheTitlePrintsTheFarewellLast) {
  TempDir home;
  PipedRun run = runPiped("3", "C.UTF-8", home.path());
  EXPECT_EQ(run.status, 0);
  std::string farewell = "\x1b[0;31m您已成功退出游戏！\n\x1b[0m";
  ASSERT_GE(run.out.size(), farewell.size());
  EXPECT_EQ(run.out.substr(run.out.size() - farewell.size()), farewell);
}

TEST(PipedRun, EndOfInputEndsTheGameAtOnce) {
  TempDir home;
  for (const std::string& input : {std::string(), std::string("1"), std::string("1 d ")}) {
    PipedRun run = runPiped(input, "C.UTF-8", home.path());
    EXPECT_EQ(run.status, 0) << input;
  }
}

TEST(PipedRun, ContinuingWithoutASaveFails) {
  TempDir home;
  PipedRun run = runPiped("2", "C.UTF-8", home.path());
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.out.find("无存档，请重启游戏"), std::string::npos);
  EXPECT_EQ(run.err, "open error!\n");
}

TEST(PipedRun, ASavedGameContinuesWithItsHero) {
  TempDir home;
  PipedRun saving = runPiped("1 ddd 0", "C.UTF-8", home.path());
  ASSERT_EQ(saving.status, 0);
  EXPECT_EQ(saving.out.find("游戏已存档"), std::string::npos);  // said only on a terminal
  PipedRun run = runPiped("21", "C.UTF-8", home.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("你现在所处在：\x1b[1;33m大唐"), std::string::npos);
  EXPECT_NE(run.out.find("【唐三藏】"), std::string::npos);
}

// The system calls of a run as strace wrote them down, one a line.
std::vector<std::string> linesOf(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The first line from `from` on that starts with `call`, or lines.size().
size_t findCall(const std::vector<std::string>& lines, size_t from, const std::string& call) {
  while (from < lines.size() && !lines[from].starts_with(call)) ++from;
  return from;
}

// The file descriptor a line ending in "= N" gave.
std::string resultOf(const std::string& line) { return line.substr(line.rfind("= ") + 2); }

TEST(PipedRun, EachLineOfTheRecordingGoesIntoTheFileInOneWrite) {
  if (std::system("strace -o /dev/null true 2>/dev/null") != 0) {
    GTEST_SKIP() << "strace is missing or cannot trace here (apt-get install strace)";
  }
  TempDir home;
  const std::string log = home.path() + "/calls";
  const std::string cast = home.path() + "/run.cast";
  PipedRun run =
      runPiped("1 ddd 0", "C.UTF-8", home.path(),
               {"strace", "-o", log, "-s", "0", "-e", "trace=openat,write"}, {"--record", cast});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> calls = linesOf(log);
  size_t opened = 0;
  while (opened < calls.size() && calls[opened].find("\"" + cast + "\"") == std::string::npos) {
    ++opened;
  }
  ASSERT_LT(opened, calls.size()) << "the recording was not opened";
  const std::string fd = resultOf(calls[opened]);
  std::vector<size_t> written;
  for (size_t i = opened; i < calls.size(); ++i) {
    if (calls[i].starts_with("write(" + fd + ","))
      written.push_back(std::stoul(resultOf(calls[i])));
  }
  // A line as long as a few screens too: stdio would hand it over in pieces,
  // and a run killed between two of them would leave half a line.
  std::vector<size_t> lines;
  size_t longest = 0;
  for (const std::string& line : linesOf(cast)) {
    lines.push_back(line.size() + 1);
    longest = std::max(longest, line.size());
  }
  EXPECT_GT(longest, 8192u);
  EXPECT_EQ(written, lines);
}

// The file that the rename on line `renamed` moves: opened, written, synced
// and closed before it.
void expectWrittenAndSyncedBefore(const std::vector<std::string>& calls, size_t renamed) {
  const size_t nameStart = calls[renamed].find('"') + 1;
  const std::string moved =
      calls[renamed].substr(nameStart, calls[renamed].find('"', nameStart) - nameStart);
  ASSERT_GT(renamed, 0u);
  size_t opened = renamed - 1;
  while (opened > 0 && calls[opened].find("\"" + moved + "\"") == std::string::npos) --opened;
  ASSERT_TRUE(calls[opened].starts_with("openat(")) << calls[opened];
  const std::string fd = resultOf(calls[opened]);
  size_t lastWrite = opened;
  for (size_t i = opened; i < renamed; ++i) {
    if (calls[i].starts_with("write(" + fd + ",")) lastWrite = i;
  }
  ASSERT_GT(lastWrite, opened) << moved << " was not written";
  size_t synced = findCall(calls, lastWrite, "fsync(" + fd + ")");
  size_t closed = findCall(calls, lastWrite, "close(" + fd + ")");
  EXPECT_LT(synced, closed) << moved << " is not synced after its last write";
  EXPECT_LT(closed, renamed);
}

TEST(PipedRun, ASaveIsSyncedBeforeItsRenameAndItsFolderAfter) {
  if (std::system("strace -o /dev/null true 2>/dev/null") != 0) {
    GTEST_SKIP() << "strace is missing or cannot trace here (apt-get install strace)";
  }
  TempDir home;
  const std::string log = home.path() + "/calls";
  PipedRun run = runPiped("1 ddd 0", "C.UTF-8", home.path(),
                          {"strace", "-o", log, "-s", "0", "-e",
                           "trace=openat,write,fsync,fdatasync,close,rename,renameat,renameat2"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> calls = linesOf(log);
  const std::string folder = home.path() + "/duqitan";
  const std::string save = folder + "/vey.dat";

  // rename("…/.vey.dat.XXXXXX", "…/vey.dat") = 0, and the temporary file's name.
  size_t renamed = 0;
  while (renamed < calls.size() &&
         calls[renamed].find(", \"" + save + "\")") == std::string::npos) {
    ++renamed;
  }
  ASSERT_LT(renamed, calls.size()) << "no rename onto the save";
  EXPECT_TRUE(calls[renamed].ends_with("= 0")) << calls[renamed];
  const size_t nameStart = calls[renamed].find('"') + 1;
  const std::string temporary =
      calls[renamed].substr(nameStart, calls[renamed].find('"', nameStart) - nameStart);
  ASSERT_TRUE(temporary.starts_with(folder + "/.vey.dat.")) << temporary;

  expectWrittenAndSyncedBefore(calls, renamed);

  // Then the folder, so that the rename itself is on the disk.
  size_t folderOpened = renamed;
  while (folderOpened < calls.size() &&
         !(calls[folderOpened].starts_with("openat(") &&
           calls[folderOpened].find("\"" + folder + "\"") != std::string::npos &&
           calls[folderOpened].find("O_DIRECTORY") != std::string::npos)) {
    ++folderOpened;
  }
  ASSERT_LT(folderOpened, calls.size()) << "the folder is not opened after the rename";
  const std::string folderFd = resultOf(calls[folderOpened]);
  size_t folderSynced = findCall(calls, folderOpened, "fsync(" + folderFd + ")");
  EXPECT_LT(folderSynced, findCall(calls, folderOpened, "close(" + folderFd + ")"))
      << "the folder is not synced after the rename";
  EXPECT_TRUE(folderSynced < calls.size() && calls[folderSynced].ends_with("= 0"));
}

// The first line from `from` on that renames a file onto `target`, or lines.size().
size_t findRenameOnto(const std::vector<std::string>& lines, size_t from,
                      const std::string& target) {
  while (from < lines.size() && !(lines[from].starts_with("rename") &&
                                  lines[from].find(", \"" + target + "\")") != std::string::npos)) {
    ++from;
  }
  return from;
}

// The first file name in quotes on a line of strace's.
std::string firstName(const std::string& line) {
  size_t start = line.find('"') + 1;
  return line.substr(start, line.find('"', start) - start);
}

// From `from` on: the folder opened and synced; the line of the fsync, or lines.size().
size_t findFolderSync(const std::vector<std::string>& lines, size_t from,
                      const std::string& folder) {
  while (from < lines.size() && !(lines[from].starts_with("openat(") &&
                                  lines[from].find("\"" + folder + "\"") != std::string::npos &&
                                  lines[from].find("O_DIRECTORY") != std::string::npos)) {
    ++from;
  }
  if (from == lines.size()) return from;
  return findCall(lines, from, "fsync(" + resultOf(lines[from]) + ")");
}

TEST(PipedRun, ASecondSaveMakesTheFirstTheBackupOnlyOnceTheNewSaveIsOnTheDisk) {
  if (std::system("strace -o /dev/null true 2>/dev/null") != 0) {
    GTEST_SKIP() << "strace is missing or cannot trace here (apt-get install strace)";
  }
  TempDir home;
  const std::string folder = home.path() + "/duqitan";
  const std::string save = folder + "/vey.dat";
  const std::string backup = save + ".bak";
  const std::string previous = folder + "/.vey.dat.previous";
  ASSERT_EQ(runPiped("1 ddd 0", "C.UTF-8", home.path()).status, 0);
  std::ifstream firstFile(save, std::ios::binary);
  const std::string first(std::istreambuf_iterator<char>(firstFile), {});
  EXPECT_FALSE(std::filesystem::exists(backup));

  const std::string log = home.path() + "/calls";
  PipedRun run = runPiped("1 dd 0", "C.UTF-8", home.path(),  // another hero
                          {"strace", "-o", log, "-s", "0", "-e",
                           "trace=openat,write,fsync,fdatasync,close,rename,renameat,renameat2"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream backupFile(backup, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(backupFile), {}), first);

  const std::vector<std::string> calls = linesOf(log);
  const size_t renamed = findRenameOnto(calls, 0, save);
  ASSERT_LT(renamed, calls.size()) << "no rename onto the save";
  // Before the rename the first save was copied, on the disk, to a name of its own.
  const size_t copied = findRenameOnto(calls, 0, previous);
  ASSERT_LT(copied, renamed) << "the save was not copied before the rename";
  expectWrittenAndSyncedBefore(calls, copied);

  // The new save's name on the disk, then the copy moved onto the backup, then that on the disk.
  const size_t saveSynced = findFolderSync(calls, renamed, folder);
  const size_t backedUp = findRenameOnto(calls, 0, backup);
  ASSERT_LT(backedUp, calls.size()) << "no rename onto the backup";
  EXPECT_EQ(firstName(calls[backedUp]), previous);
  EXPECT_LT(saveSynced, backedUp) << "the backup is made before the new save is on the disk";
  EXPECT_LT(findFolderSync(calls, backedUp, folder), calls.size())
      << "the folder is not synced after the backup's rename";
}

TEST(PipedRun, TheCopyASaveCutShortLeftBecomesTheBackupOnTheDiskAtTheNextStart) {
  if (std::system("strace -o /dev/null true 2>/dev/null") != 0) {
    GTEST_SKIP() << "strace is missing or cannot trace here (apt-get install strace)";
  }
  TempDir home;
  const std::string folder = home.path() + "/duqitan";
  const std::string backup = folder + "/vey.dat.bak";
  const std::string previous = folder + "/.vey.dat.previous";
  ASSERT_EQ(runPiped("1 ddd 0", "C.UTF-8", home.path()).status, 0);
  ASSERT_EQ(runPiped("1 dd 0", "C.UTF-8", home.path()).status, 0);
  // Killed between its moves: the new save in place, the one it replaced still the copy.
  std::filesystem::rename(backup, previous);

  const std::string log = home.path() + "/calls";
  PipedRun run = runPiped("3", "C.UTF-8", home.path(),
                          {"strace", "-o", log, "-s", "0", "-e",
                           "trace=openat,write,fsync,fdatasync,close,rename,renameat,renameat2"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(std::filesystem::exists(previous));
  EXPECT_TRUE(std::filesystem::exists(backup));
  const std::vector<std::string> calls = linesOf(log);
  const size_t moved = findRenameOnto(calls, 0, backup);
  ASSERT_LT(moved, calls.size()) << "the copy is not moved onto the backup";
  EXPECT_EQ(firstName(calls[moved]), previous);
  EXPECT_LT(findFolderSync(calls, moved, folder), calls.size())
      << "the folder is not synced after the copy became the backup";
}

TEST(PipedRun, ADamagedSaveNamesTheBackupWhichRestoreBackupPutsBackOnceItIsChecked) {
  TempDir home;
  const std::string save = home.path() + "/duqitan/vey.dat";
  const std::string backup = save + ".bak";
  ASSERT_EQ(runPiped("1 ddd 0", "C.UTF-8", home.path()).status, 0);
  ASSERT_EQ(runPiped("1 dd 0", "C.UTF-8", home.path()).status, 0);
  auto contents = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  auto put = [](const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  };
  const std::string first = contents(backup);
  ASSERT_NE(first, contents(save));
  const std::string damaged = first.substr(0, 40);
  put(save, damaged);

  PipedRun continued = runPiped("2", "C.UTF-8", home.path());
  EXPECT_EQ(continued.status, 1);
  EXPECT_TRUE(continued.out.ends_with("存档已损坏，无法读取,请重启游戏\n上一个存档完好地留在" +
                                      backup + "，用 duqitan --restore-backup 恢复它\n"))
      << continued.out;

  const std::vector<std::string> restore = {"--restore-backup"};
  put(backup, damaged);
  PipedRun refused = runPiped("", "C.UTF-8", home.path(), {}, restore);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "备份存档已损坏，没有恢复：" + backup + "\n");
  EXPECT_EQ(contents(save), damaged);

  put(backup, first);
  PipedRun restored = runPiped("", "C.UTF-8", home.path(), {}, restore);
  EXPECT_EQ(restored.status, 0) << restored.out << restored.err;
  EXPECT_EQ(restored.out, "已用备份存档恢复了存档：" + save + "\n");
  EXPECT_EQ(contents(save), first);
  EXPECT_EQ(runPiped("2", "C.UTF-8", home.path()).status, 0);

  // While another copy plays, nothing is restored.
  put(save, damaged);
  int held = ::open((home.path() + "/duqitan/vey.lock").c_str(), O_RDWR);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  PipedRun elsewhere = runPiped("", "C.UTF-8", home.path(), {}, restore);
  ::close(held);
  EXPECT_EQ(elsewhere.status, 1);
  EXPECT_EQ(contents(save), damaged);
}

TEST(PipedRun, AHeroWithTheMostCoinsBuysFortyThousandGoodsSavesAndContinues) {
  TempDir home;
  DiskSaveStore store(home.path() + "/duqitan/vey.dat");
  SaveData rich{.player = createHero('1'), .visitedPlaces = {"花果山"}, .heroCursor = '1'};
  rich.player.money = 2147483647;
  ASSERT_FALSE(store.write(rich));

  // Continued, the shop's first good bought 40,000 times, saved with '0'.
  PipedRun buying = runPiped("26" + std::string(40000, '1') + "00", "C.UTF-8", home.path());
  ASSERT_EQ(buying.status, 0);
  EXPECT_EQ(buying.err, "");
  EXPECT_GT(std::filesystem::file_size(store.path()), 1u << 20);
  LoadResult saved = store.read();
  ASSERT_EQ(saved.status, LoadResult::kOk);
  const Person& hero = saved.data.player;
  EXPECT_EQ(hero.itemBag.size() + hero.gearBag.size(),
            rich.player.itemBag.size() + rich.player.gearBag.size() + 40000);

  // Continued once more: the 40,001st purchase, and the end of the input saves it.
  PipedRun continuing = runPiped("261", "C.UTF-8", home.path());
  EXPECT_EQ(continuing.status, 0);
  EXPECT_NE(continuing.out.find("购买成功！"), std::string::npos);
  EXPECT_EQ(continuing.out.find("存档已损坏"), std::string::npos);
  const Person& after = store.read().data.player;
  EXPECT_EQ(after.itemBag.size() + after.gearBag.size(),
            hero.itemBag.size() + hero.gearBag.size() + 1);
}

TEST(PipedRun, ASaveThatWouldPass64MiBIsToldAndTheLastOneKeptWhichContinues) {
  TempDir home;
  DiskSaveStore store(home.path() + "/duqitan/vey.dat");
  SaveData rich{.player = createHero('1'), .visitedPlaces = {"花果山", ""}, .heroCursor = '1'};
  rich.player.money = 2147483647;
  ASSERT_FALSE(store.write(rich));
  // A long place name makes the save 16 bytes short of 64 MiB: one good more passes it.
  rich.visitedPlaces.back().assign(67108864 - 16 - std::filesystem::file_size(store.path()), 'a');
  ASSERT_FALSE(store.write(rich));
  ASSERT_EQ(std::filesystem::file_size(store.path()), 67108864u - 16);
  auto contents = [&] {
    std::ifstream in(store.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
  };
  const std::string before = contents();

  // Continued, a good bought ("261"), the shop left, '0' refused with the
  // reason, and the game goes on after the pause: the grid map ("km"), then
  // the end of the input, whose save fails too.
  PipedRun buying = runPiped("26100km", "C.UTF-8", home.path());
  EXPECT_EQ(buying.status, 1);
  const std::string why = "：存档有67108883字节，超过了存档的上限67108864字节";
  EXPECT_NE(buying.out.find("open error!\n\x1b[0;31m" + store.path().string() + why),
            std::string::npos);
  EXPECT_NE(buying.out.find("盘丝洞--玄音洞"), std::string::npos);  // the grid map came
  EXPECT_EQ(buying.err, "open error!\n" + store.path().string() + why + "\n");
  EXPECT_TRUE(contents() == before);  // 64 MiB is too much to print

  // The save that was kept, 16 bytes short of the limit, continues.
  PipedRun continuing = runPiped("2", "C.UTF-8", home.path());
  EXPECT_EQ(continuing.status, 0);
  EXPECT_NE(continuing.out.find("你现在所处在：\x1b[1;33m花果山"), std::string::npos);
}

}  // namespace

namespace {

TEST(PipedRun, AQuittingSignalWhileTheOutputIsBlockedStillSavesAndEnds) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    TempDir home;
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    pid_t pid = fork();
    if (pid == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 2);
      for (int fd : {in[0], in[1], out[0], out[1], null}) close(fd);
      setenv("LC_ALL", "C.UTF-8", 1);
      setenv("XDG_DATA_HOME", home.path().c_str(), 1);
      execl(DUQITAN_BINARY, DUQITAN_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    // A new game, then the map drawn again and again into a pipe nobody
    // reads: the game soon waits for room to write.
    std::string keys = "x1 dd " + std::string(5000, 'm');
    ASSERT_EQ(write(in[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(pid, signal);
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 500 && done == 0; ++i) {
      done = waitpid(pid, &status, WNOHANG);
      if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (done == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    close(in[1]);
    close(out[0]);
    ASSERT_NE(done, 0) << "still running five seconds after the signal";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    EXPECT_GT(std::filesystem::file_size(home.path() + "/duqitan/vey.dat"), 0u);
  }
}

}  // namespace

namespace {

TEST(PipedRun, TermDumbChangesNothingInAPipe) {
  TempDir home;
  PipedRun usual = runPiped("3", "C.UTF-8", home.path());
  const char* term = std::getenv("TERM");
  std::string before = term ? term : "";
  setenv("TERM", "dumb", 1);
  PipedRun dumb = runPiped("3", "C.UTF-8", home.path());
  if (term) {
    setenv("TERM", before.c_str(), 1);
  } else {
    unsetenv("TERM");
  }
  EXPECT_EQ(dumb.status, 0);
  EXPECT_EQ(dumb.out, usual.out);
  EXPECT_EQ(dumb.err, "");
}

}  // namespace
