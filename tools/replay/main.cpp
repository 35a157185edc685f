// tolvex-replay: the real launcher on the headless back end, driven by a script.
#include <iostream>

int main() {
  std::cerr << "tolvex-replay: not built yet\n";
  return 1;
}
