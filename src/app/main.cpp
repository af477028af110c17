#include <cstdio>

namespace furrow {
const char* versionString();
}

int main() {
    std::printf("furrowdale %s\n", furrow::versionString());
    return 0;
}
