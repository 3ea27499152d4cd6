add_executable(turnbuckle main.cpp)
