#include <cstdio>

int main(int argc, char **argv)
{
    std::fprintf(stderr, "vetra-cli: no command\n");
    return 2;
}
