#pragma once

namespace drav {
class Connection;
}

namespace drav::test {

// Registers and creates the tables stock posting works on (item, igroup, billtr, item_Batch_Detail, bill,
// panelitemrate) with their stock indexes, as the schema declares them. Shared by the tests and the benchmark.
void createStockTables(Connection &conn);

} // namespace drav::test
