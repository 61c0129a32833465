#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/script/ScriptStep.h"

// A scripted session: the steps of a script file, one a line (the language is written down
// in host/README.md). Parsing checks every line before anything runs, so a mistyped step
// fails at once with its file and line instead of halfway through a session.
// A plain value; any thread.
class Script {
 public:
  // Empty, with "FILE:LINE: reason" (or why the file cannot be read), on the first bad line.
  static std::optional<Script> load(const std::string& path, std::string* error);
  static std::optional<Script> parse(const std::string& text, const std::string& name, std::string* error);

  const std::string& getName() const { return name_; }
  const std::vector<ScriptStep>& getSteps() const { return steps_; }

 private:
  std::string name_;
  std::vector<ScriptStep> steps_;
};
