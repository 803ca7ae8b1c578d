#define OK 1
#else
