// Lets a library be declared before its folder holds sources.
