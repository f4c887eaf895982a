#include <iostream>

int main(int argc, char** argv) {
    std::cout << "Lapdogs\n";
    return 0;
}
