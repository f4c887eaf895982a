// Preloaded into every test of the checked build (LD_PRELOAD): no library is ever unloaded.
//
// SDL loads Mesa's EGL and software rasteriser with dlopen and unloads them at SDL_Quit. The
// memory Mesa keeps in its globals then looks leaked, from frames of an "<unknown module>" that
// no suppression can name. With the libraries kept until the process ends, that memory stays
// reachable, and whatever still leaks is reported with its library's name, so lsan.supp can
// suppress system libraries by name while every leak in Lapdogs' own code fails its test.

extern "C" int dlclose(void*) {
    return 0;
}
