#include "game/program.h"

#ifdef _WIN32
#include "console/windows/windows.h"

#include <string>
#include <vector>

// Windows hands the arguments over in UTF-16. Given to the program as UTF-8, whatever the code
// page, a file named in any script can be opened (--resume=C:\Users\Łukasz\...).
int wmain(int argc, wchar_t* argv[]) {
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
        std::string argument(static_cast<size_t>(size > 1 ? size - 1 : 0), '\0');
        if (size > 1) {
            WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, argument.data(), size, nullptr, nullptr);
        }
        arguments.push_back(std::move(argument));
    }
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) {
        pointers.push_back(argument.c_str());
    }
    pointers.push_back(nullptr);
    runProgram(argc, pointers.data());
}
#else
int main(int argc, char* argv[]) {
    runProgram(argc, argv);
}
#endif
