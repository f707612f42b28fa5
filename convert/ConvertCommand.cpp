#include "convert/ConvertCommand.h"

#include <iostream>

int RunFormatsCommand(const std::vector<std::string>&) {
  std::cerr << "tesselink-cli: formats is not available yet\n";
  return 69;
}

int RunConvertCommand(const std::vector<std::string>&, const std::string&) {
  std::cerr << "tesselink-cli: convert is not available yet\n";
  return 69;
}
