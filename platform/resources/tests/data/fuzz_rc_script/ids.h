// Ids shared by the fixture scripts.
#define IDD_PROBE 3012
#define IDC_BASE 40100
#define IDC_NAME (IDC_BASE + 1)
#define IDC_WERT (IDC_BASE + 2)
#define IDC_LISTE 40110
#define IDM_KOPIEREN 32787
#define IDM_EINFUEGEN 32774
#define IDS_TITEL 61000
#ifndef NOT_DEFINED_ANYWHERE
#define IDC_BEDINGT 40120
#else
#define IDC_BEDINGT 1
#endif
