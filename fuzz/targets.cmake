# Every fuzz target, one line each: name, source (in fuzz/), seed folder (from the repository
# root) and an optional dictionary (in fuzz/). Read both by fuzz/CMakeLists.txt, which builds
# the targets, and by FuzzTests.cmake, which runs them as tests.
vl_fuzz_target(sprite_fuzz SpriteFuzz.cpp tests/data/sprites sprite.dict)
vl_fuzz_target(serialization_fuzz SerializationFuzz.cpp tests/data/serialization serialization.dict)
vl_fuzz_target(config_fuzz ConfigFuzz.cpp tests/data/config config.dict)
