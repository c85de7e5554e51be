// The two shared error reports: logError appends a line to error.log in the
// data directory and shows the error box; showErrorMessage only shows a box.
// writeErrorLog is logError's line alone, for failures nobody is there to be
// told about (the copies made while the program closes). None ever throws.
#pragma once

#include <string>

namespace tubrix {

class Application;

void logError(Application& app, const std::string& number, const std::string& description,
              const std::string& source, const std::string& formLabel,
              const std::string& procedureLabel) noexcept;

void writeErrorLog(Application& app, const std::string& number, const std::string& description,
                   const std::string& source, const std::string& formLabel,
                   const std::string& procedureLabel) noexcept;

void showErrorMessage(Application& app, long number, const std::string& description,
                      const std::string& moduleLabel, const std::string& procedureLabel) noexcept;

}  // namespace tubrix
