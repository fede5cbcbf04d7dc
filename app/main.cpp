// Entry point of the game executable (stand-in until the options and drivers land).
int main() { return 0; }
