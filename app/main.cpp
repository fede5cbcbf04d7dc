// The game executable: everything happens in RunMain, which tests call too.
#include <iostream>
#include <string>
#include <vector>

#include "app/run_main.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return duelwise::RunMain(args, std::cout, std::cerr);
}
