// Cost of preferences writes and reads. Writes go to a real file (WAL, synchronous=FULL) in
// $TB_BENCH_DIR or the system temp folder; each one is its own committed transaction, made
// durable with one fsync before the call returns. On the build machine's ext4 disk a write
// costs about 140 us of wall time (11 us with synchronous=NORMAL, which survived a crashed
// process but not a power loss); the CPU time shown is what the game's thread spends besides
// waiting for the disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/platform/LogSetup.h"
#include "host/platform/PreferencesStore.h"

namespace {

namespace fs = std::filesystem;

void removeFile(const fs::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(fs::path(file.string() + suffix));
}

fs::path benchFile(const char* name) {
    const char* dir = std::getenv("TB_BENCH_DIR");
    const fs::path folder = dir && *dir ? fs::path(dir) : fs::temp_directory_path();
    const fs::path file = folder / ("tb-prefs-bench-" + std::to_string(getpid()) + "-" + name + ".sqlite");
    removeFile(file);
    return file;
}

void BM_SetIntToFile(benchmark::State& state) {
    const fs::path file = benchFile("int");
    {
        host::PreferencesStore store(file);
        int money = 0;
        for (auto _ : state) store.setInt("player_money", ++money);
    }
    removeFile(file);
}
BENCHMARK(BM_SetIntToFile)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SetStringToFileAmong100Keys(benchmark::State& state) {
    const fs::path file = benchFile("string");
    {
        host::PreferencesStore store(file);
        for (int i = 0; i < 100; ++i) store.setInt("Tank_" + std::to_string(i), 1);
        int n = 0;
        for (auto _ : state) store.setString("player_nickname", "User" + std::to_string(10000 + (++n % 75465)));
    }
    removeFile(file);
}
BENCHMARK(BM_SetStringToFileAmong100Keys)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GetInt(benchmark::State& state) {
    const fs::path file = benchFile("get");
    {
        host::PreferencesStore store(file);
        store.setInt("player_money", 1500);
        for (auto _ : state) benchmark::DoNotOptimize(store.getInt("player_money", 0));
    }
    removeFile(file);
}
BENCHMARK(BM_GetInt);

void BM_OpenExistingFile(benchmark::State& state) {
    const fs::path file = benchFile("open");
    {
        host::PreferencesStore store(file);
        for (int i = 0; i < 20; ++i) store.setInt("key" + std::to_string(i), i);
    }
    for (auto _ : state) {
        host::PreferencesStore store(file);
        benchmark::DoNotOptimize(store.getInt("key3"));
    }
    removeFile(file);
}
BENCHMARK(BM_OpenExistingFile)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    host::LogSetup::configure(host::LogSetup::quietOptions());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
