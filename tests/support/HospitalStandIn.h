#pragma once

namespace drav {
class Connection;
} // namespace drav

namespace drav::test {

// The hospital product's database as the tests and the screen runs stand it in, on a database of either kind
// reached through `hosp`: the tables the link knows (the external section of the schema registry, the link's
// own tables registered here; the tables every hospital database holds with every column the program reads
// of them) and Zu's counters of transaction ids, credit notes and link numbers, none drawn yet.
void makeHospitalStandIn(Connection &hosp);

} // namespace drav::test
