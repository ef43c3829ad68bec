// benchmark [SECTION...] runs the sections named, or all of them.
#include <algorithm>
#include <cstdio>

#include "bench/harness.h"

int main(int argc, char** argv) {
  using dsp::bench::Section;
  // Without buffering each row appears as soon as it is measured, even through a pipe.
  std::setvbuf(stdout, nullptr, _IONBF, 0);

  const std::vector<const Section*>& all = Section::All();
  std::vector<const Section*> chosen;
  for (int i = 1; i < argc; ++i) {
    // All names are looked up before any section runs, so a misspelt one ends the program before
    // time is spent measuring. Sections run in the order given.
    const auto found = std::ranges::find(all, argv[i], &Section::name);
    if (found == all.end()) {
      std::fprintf(stderr, "There is no section \"%s\". The sections are:\n", argv[i]);
      for (const Section* section : all) std::fprintf(stderr, "  %s\n", section->name.c_str());
      return 1;
    }
    chosen.push_back(*found);
  }
  for (const Section* section : chosen.empty() ? all : chosen) section->run();
  return 0;
}
