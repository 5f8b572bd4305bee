#include <iostream>

int main() {
  std::cout << "riposte\n";
  return 0;
}
