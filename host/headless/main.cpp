// lumora-headless: plays room 1 without a window, for scripts, checks and a quick look at
// the game before the desktop window exists. See HeadlessOptions::usage().

#include <iostream>
#include <string>
#include <vector>

#include "host/headless/HeadlessOptions.h"
#include "host/headless/HeadlessReport.h"
#include "host/headless/HeadlessRunner.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const std::optional<HeadlessOptions> options = HeadlessOptions::parse(args, &error);
  if (!options) {
    std::cerr << "lumora-headless: " << error << "\n" << HeadlessOptions::usage();
    return 2;
  }
  if (options->help) {
    std::cout << HeadlessOptions::usage();
    return 0;
  }
  HeadlessReport report(std::cout, options->json);
  HeadlessRunner runner(*options, report, std::cerr);
  return runner.run();
}
