#pragma once
// The styles every page starts from: which elements are blocks, the margins
// and sizes of headings, lists, tables and form fields, what never shows.
namespace platform {
const char* userAgentStyleSheet();
}
