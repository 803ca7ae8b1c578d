// Ids a dialog editor would keep here.
#define IDR_MAINFRAME 128
