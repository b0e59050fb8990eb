#pragma once

#include <cstddef>
#include <cstdint>

//! The entry point every fuzz target defines: one input, any bytes. It returns 0; a fault aborts.
//! Under clang with MIRANDEL_FUZZ it is libFuzzer's; otherwise regressionmain.cpp feeds it the kept inputs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

//! Makes the offscreen GUI application that painting and fonts need, once per process.
void ensureGuiApplication();
