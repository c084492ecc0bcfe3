#include "game/program.h"

int main(int argc, char* argv[]) {
    runProgram(argc, argv);
}
