/*
 * Settles the run mode from the command line: parsing may end the program with its own exit code,
 * otherwise either BattleRunner or GameHost takes over the options.
 */
#include "AppOptions.h"
#include "BattleRunner.h"
#include "GameHost.h"
#include "bot/AutoplayBot.h"

int main(int argc, char** argv) {
    AppOptions options;
    if (const auto exitCode = parseAppOptions(argc, argv, options)) return *exitCode;
    AutoplayBot::requested = options.autoplay;
    if (options.balancingRun()) return BattleRunner(std::move(options)).run();
    GameHost host(std::move(options));
    return host.run();
}
