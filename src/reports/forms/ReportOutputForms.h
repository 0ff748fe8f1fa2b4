#pragma once

namespace drav {

// Installs the column report's text, export and grid outputs and the windows of the file outputs (the
// Export Report dialog and View Report), keeping the other outputs installed.
void installReportOutputForms();

} // namespace drav
