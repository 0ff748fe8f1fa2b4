// Journal voucher form tests follow.
