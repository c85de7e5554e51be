/*
 * Reports errors to the user and to error.log in the data directory. logError writes the log line
 * through writeErrorLog and then shows a Critical OK box, while showErrorMessage only shows an
 * Exclamation box. Each function catches everything, since an exception escaping a noexcept
 * function would end the program.
 */
#include "app/error_log.h"

#include <fstream>

#include "app/application.h"

namespace tubrix {

void writeErrorLog(Application& app, const std::string& number, const std::string& description,
                   const std::string& source, const std::string& formLabel,
                   const std::string& procedureLabel) noexcept {
  try {
    // The file is opened for append in binary mode, so the \r\n ending is written byte for byte
    // and earlier entries are kept. If the file cannot be opened, nothing is written.
    std::ofstream log(app.dataFile("error.log"), std::ios::app | std::ios::binary);
    if (log) {
      log << '"' << app.clock().shortDate() << ' ' << app.clock().longTime()
          << " - Form: " << formLabel << " - Procedure: " << procedureLabel
          << " - Errnum: " << number << " - Errdesc: " << description << " - Source: " << source
          << "\"\r\n";
    }
  } catch (...) {
    // The entry is lost; logError's box still reports the error.
  }
}

void logError(Application& app, const std::string& number, const std::string& description,
              const std::string& source, const std::string& formLabel,
              const std::string& procedureLabel) noexcept {
  writeErrorLog(app, number, description, source, formLabel, procedureLabel);
  // The log line is written first, so it survives even when building or showing the box throws.
  try {
    std::string text = "Error in procedure " + procedureLabel + ".\r\n" + "Form: " + formLabel +
                       "\r\n" + "Error Number: " + number + "\r\n" + "Description: " + description +
                       "\r\n" + "Source: " + source + "\r\n\r\n" +
                       "Please record this information and call technical support.";
    app.ports().messageBox({text, "Error", MsgIcon::Critical, MsgButtons::OK});
  } catch (...) {
  }
}

void showErrorMessage(Application& app, long number, const std::string& description,
                      const std::string& moduleLabel, const std::string& procedureLabel) noexcept {
  try {
    std::string text = "Error: " + std::to_string(number) + "\r\n" + description + "\r\n" +
                       "App: " + kAppTitle + "\r\n" + "Module: " + moduleLabel + "\r\n" +
                       "Procedure: " + procedureLabel;
    app.ports().messageBox({text, "Error!", MsgIcon::Exclamation, MsgButtons::OK});
  } catch (...) {
  }
}

}  // namespace tubrix
