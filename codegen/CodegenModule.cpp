// Code generator.
