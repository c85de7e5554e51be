// The system installation report (acrexit): the one design the main window
// shows now, calculated or not, read from its controls and the design record.
#pragma once

#include <memory>

#include "reports/document.h"

namespace tubrix {
class Application;
class FrmStyle;
}  // namespace tubrix

namespace tubrix::report {

inline constexpr const char* kInstallationReportName = "acrexit";
inline constexpr const char* kSystemReportTitle = "Tubrix System Report";

// Builds the report from the main window. A value that cannot be formatted
// shows "No System can be located for this Job Name" and ends the detail
// block there; what was set until then is printed.
std::shared_ptr<Document> buildInstallationReport(Application& app, const FrmStyle& main);

// The logo file a report shows: the brand's report picture for a dealer,
// nothing otherwise.
std::string reportLogo(const Application& app);

}  // namespace tubrix::report
