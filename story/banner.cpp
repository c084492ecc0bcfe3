#include "story/banner.h"

#include "console/console.h"

#include <iostream>

void showTitleBanner() {
    clearScreen();
    std::cout << "  *//*//*//*//*///*//*//*//*//*//*//*//*//*//*//*//*//*//*//*//*//*//*//*//*"
              << std::endl;
    std::cout << " *//                                                                      //*"
              << std::endl;
    std::cout << " /*//*                          ZANTROVELL                              *//*/"
              << std::endl;
    std::cout << " *//                                                                      //*"
              << std::endl;
    std::cout << "  *//*//*//*//*///*//*//*//*//*//*//*//*//*//*//*//*//*//*//*//*//*//*//*//*"
              << std::endl
              << std::endl
              << std::endl;
}

void playIntro(const GameState&) {}
