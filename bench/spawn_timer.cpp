// Starts commands many times and reports what each run cost:
//   spawn_timer RUNS INPUT OUTPUT -- COMMAND [ARGS...] [-- COMMAND [ARGS...]]...
// Every run gets the bytes of the file INPUT through a pipe as its standard
// input and writes its standard output to OUTPUT. The commands take turns, so
// that a machine that grows busier slows all of them alike. For each command
// one line: the median and the fastest wall time of a run from its start to
// its end and the median CPU time (user and system). (Not the peak memory: a
// child's ru_maxrss counts the memory of the process that started it.)

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct Run {
  double wallMicros = 0;
  double cpuMicros = 0;
  int status = 0;
};

double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double micros(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_usec);
}

void writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the command stopped reading
    done += static_cast<size_t>(n);
  }
}

Run runOnce(std::vector<char*>& argv, const std::string& input, const char* output) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) std::exit(3);
  // A pipe large enough for the whole input is filled before the start, so
  // that the command alone is on the clock.
  int capacity =
      fcntl(pipeFds[1], F_SETPIPE_SZ, static_cast<int>(std::max<size_t>(input.size(), 4096)));
  bool prefilled = capacity >= 0 && static_cast<size_t>(capacity) >= input.size();
  if (prefilled) {
    writeAll(pipeFds[1], input);
    close(pipeFds[1]);
  }
  int out = open(output, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) std::exit(3);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out, 1);

  Run run;
  double start = now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "spawn_timer: cannot start %s\n", argv[0]);
    std::exit(3);
  }
  close(pipeFds[0]);
  std::thread feeder;
  if (!prefilled) {
    feeder = std::thread([&] {
      writeAll(pipeFds[1], input);
      close(pipeFds[1]);
    });
  }
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  run.wallMicros = now() - start;
  if (feeder.joinable()) feeder.join();
  posix_spawn_file_actions_destroy(&actions);
  close(out);
  run.cpuMicros = micros(usage.ru_utime) + micros(usage.ru_stime);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6 || std::string(argv[4]) != "--") {
    std::fprintf(stderr, "usage: spawn_timer RUNS INPUT OUTPUT -- COMMAND [ARGS...] [-- ...]\n");
    return 2;
  }
  int runs = std::atoi(argv[1]);
  std::ifstream inputFile(argv[2], std::ios::binary);
  std::string input((std::istreambuf_iterator<char>(inputFile)), std::istreambuf_iterator<char>());
  const char* output = argv[3];

  std::vector<std::vector<char*>> commands;
  for (int i = 4; i < argc; ++i) {
    if (std::string(argv[i]) == "--") {
      commands.emplace_back();
    } else {
      commands.back().push_back(argv[i]);
    }
  }
  for (std::vector<char*>& command : commands) command.push_back(nullptr);

  std::vector<std::vector<Run>> results(commands.size());
  for (int round = 0; round < runs; ++round) {
    for (size_t c = 0; c < commands.size(); ++c) {
      results[c].push_back(runOnce(commands[c], input, output));
    }
  }
  for (size_t c = 0; c < commands.size(); ++c) {
    std::vector<double> walls;
    std::vector<double> cpus;
    int status = 0;
    for (const Run& run : results[c]) {
      walls.push_back(run.wallMicros);
      cpus.push_back(run.cpuMicros);
      status = std::max(status, run.status);
    }
    std::printf(
        "command=%s median_wall_us=%.1f min_wall_us=%.1f median_cpu_us=%.1f "
        "worst_status=%d\n",
        commands[c][0], median(walls), *std::min_element(walls.begin(), walls.end()), median(cpus),
        status);
  }
  return 0;
}
