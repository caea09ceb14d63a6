-- The start-up banner of the first version; the next version drops it.
return { text = "welcome to the first release" }
