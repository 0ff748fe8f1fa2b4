# Sources of src/billing: logic in DRAV_LOGIC_SOURCES, widgets (forms/) in DRAV_UI_SOURCES.
