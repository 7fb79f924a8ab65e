// Marks the classes that both modules export to the other programs of the
// measuring system. The modules are built with hidden visibility, so only
// what carries this mark (and the modules' entry points) is seen from outside.
#pragma once

#define OV_EXPORT __attribute__((visibility("default")))
