// The hello world a headless start is held against: a C++ program that prints a line and ends.
#include <iostream>

int main() {
    std::cout << "hello\n";
    return 0;
}
