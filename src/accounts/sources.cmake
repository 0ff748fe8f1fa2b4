# Sources of src/accounts: logic in DRAV_LOGIC_SOURCES, widgets (forms/) in DRAV_UI_SOURCES.
