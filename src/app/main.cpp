#include "AppOptions.h"
#include "GameHost.h"

int main(int argc, char** argv) {
    AppOptions options;
    if (const auto exitCode = parseAppOptions(argc, argv, options)) return *exitCode;
    GameHost host(std::move(options));
    return host.run();
}
