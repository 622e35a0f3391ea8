// The supersampling reduction built once more for the release cap target, without comparison
// tracing (see fuzz/CMakeLists.txt). Linked as an object of its own, it comes before the render
// library on the link line, so the library's copy is never taken.
#include "render/supersampling.cpp"
