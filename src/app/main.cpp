#include <CLI/CLI.hpp>

#include "host/core/World.h"

int main(int argc, char** argv) {
    CLI::App app{"Tank Battle"};
    CLI11_PARSE(app, argc, argv);
    host::World world;
    world.tick(0.02f);
    return 0;
}
