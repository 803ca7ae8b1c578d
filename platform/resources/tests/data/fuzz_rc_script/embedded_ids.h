#define IDD_EINS 7001
#define IDD_ZWEI 7002
