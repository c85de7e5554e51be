// The two shared error reports: logError appends a line to error.log in the
// data directory and shows the error box; showErrorMessage only shows a box.
// Neither ever throws.
#pragma once

#include <string>

namespace tubrix {

class Application;

void logError(Application& app, const std::string& number, const std::string& description,
              const std::string& source, const std::string& formLabel,
              const std::string& procedureLabel) noexcept;

void showErrorMessage(Application& app, long number, const std::string& description,
                      const std::string& moduleLabel, const std::string& procedureLabel) noexcept;

}  // namespace tubrix
