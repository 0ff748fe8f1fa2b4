# Refunds against sale bills: the lines, limits, save, voucher and cancellation; the lists a refund window reads.
list(APPEND DRAV_LOGIC_SOURCES
  src/billing/refunds/RefundEngine.cpp
  src/billing/refunds/RefundLists.cpp
  src/billing/refunds/RefundLoad.cpp
)
