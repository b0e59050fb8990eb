#pragma once

namespace memoria {

//! Sets the allocator's policy for a program that builds large documents (previews and PDF files
//! of thousands of pages): blocks of a few hundred kilobytes are taken from the heap and kept
//! for reuse, instead of being mapped and unmapped from the system for every page. Called once,
//! at start, before any thread runs.
void ajustarAsignador();

} // namespace memoria
