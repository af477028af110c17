namespace furrow {
const char* versionString() {
    return FURROW_VERSION;
}
} // namespace furrow
