// fontconfig holds parts of its fonts' data through offsets rather than
// pointers, which the leak checker cannot follow, and loses a few hundred
// bytes each time it parses the system's configuration (once when Pango
// starts, once for the font map's own configuration). No caller can avoid
// either, so the sanitizer runs leave fontconfig's allocations out.
extern "C" char const* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
